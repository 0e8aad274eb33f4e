#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Reads and decodes one kind of file into plain data, on any thread; none when it cannot.
struct FileDecoder {
    std::type_index kind = typeid(void);
    std::function<std::shared_ptr<void>(const std::filesystem::path& file)> decode;
};
// By extension, without the dot.
using FileDecoders = std::map<std::string, FileDecoder, std::less<>>;

// The files of one background load, read and decoded ahead on the loading thread: the asked
// file and, for scene and prefab documents, every file their texts name as a resource path
// (sprites, sheets, clips, other prefabs), found as Resources::locate would find them. The
// main thread takes the results while it makes the assets; what nobody took goes with this.
class PreparedFiles {
public:
    // Main thread. The roots and decoders are copies, so the loading thread reads no shared
    // state; `followReferences` off reads the asked file only. Resource paths in `loaded` are
    // assets made already: their files are not read again.
    PreparedFiles(std::filesystem::path file, std::vector<std::filesystem::path> roots,
                  std::shared_ptr<const FileDecoders> decoders, bool followReferences,
                  std::unordered_set<std::string> loaded = {});

    // Loading thread (or the main thread, for a load done at once). The files a document names
    // are decoded side by side on a few threads.
    void prepare();
    // Any thread: 0 before, 1 once every file is read; never goes back.
    float progress() const { return progress_.load(std::memory_order_relaxed); }

    // Main thread, after prepare(): the data read for the file, if it is of that kind.
    std::shared_ptr<void> take(const std::filesystem::path& file, std::type_index kind);
    const std::filesystem::path& file() const { return file_; }

    // While one lives on the main thread, Resources::Decode takes from these files first.
    class Use {
    public:
        explicit Use(PreparedFiles* files);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        PreparedFiles* previous_;
    };
    static PreparedFiles* inUse();

private:
    struct Entry {
        std::type_index kind = typeid(void);
        std::shared_ptr<void> data;
    };
    Entry decode(const std::filesystem::path& file) const;
    void keep(const std::filesystem::path& file, Entry entry);
    void findReferences(const std::filesystem::path& document);
    void addCandidate(const std::string& path);
    void publish(float value);

    std::filesystem::path file_;
    std::vector<std::filesystem::path> roots_;
    std::shared_ptr<const FileDecoders> decoders_;
    bool followReferences_;
    // Filled by prepare(), read on the main thread only after the load's task is done.
    std::unordered_map<std::string, Entry> files_;
    std::vector<std::filesystem::path> queue_;
    std::unordered_set<std::string> loaded_, seenPaths_, queuedFiles_;
    uintmax_t bytesQueued_ = 0;
    std::atomic<uintmax_t> bytesDone_{0};
    std::atomic<float> progress_{0};
};

}  // namespace engine
