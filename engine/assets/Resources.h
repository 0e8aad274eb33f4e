#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class PreparedFiles;
// How far the loading thread got with a background load's files, 0 to 1.
float preparedProgress(const PreparedFiles& files);

// A resource asked for in the background: its files are read and decoded on the loading
// thread, the asset is made on the main thread in a later frame. Awaitable from a routine
// (co_await request).
template <class T>
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    // Moves with the reading and decoding; 1 once done.
    float progress() const { return done_ ? 1.0f : files_ ? 0.9f * preparedProgress(*files_) : 0.0f; }
    const std::shared_ptr<T>& asset() const { return asset_; }
    void complete(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        done_ = true;
        files_ = nullptr;
    }
    void track(std::shared_ptr<const PreparedFiles> files) { files_ = std::move(files); }

private:
    bool done_ = false;
    std::shared_ptr<T> asset_;
    std::shared_ptr<const PreparedFiles> files_;
};

// Built-in resources by path without extension ("maps/stage-1", "Audio/zandoMenu"), looked up
// in the content roots in order. Each asset type registers a loader with the file extensions it
// reads. Loaded assets stay cached until UnloadUnused finds them unheld, or UnloadAll. Paths are confined to the roots: a path with
// "..", a leading '/', a backslash or a control character is refused.
class Resources {
public:
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, std::string_view path)>;
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string_view path)>;

    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& roots();

    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> load) {
        registerErased(typeid(T), std::move(extensions),
                       [load = std::move(load)](const std::filesystem::path& file, std::string_view path) {
                           return std::static_pointer_cast<void>(load(file, path));
                       });
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path, true));
    }
    // Like Load, but a missing resource is not logged (for optional assets).
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view path) {
        return std::static_pointer_cast<T>(loadErased(typeid(T), path, false));
    }
    // Reads and decodes on the loading thread now; the asset is made on the main thread at the
    // start of a later frame, where a failure is reported as Load reports it.
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        std::string p(path);
        auto files = prepareInBackground(typeid(T), p);
        request->track(files);
        queueAsync([request, p] { request->complete(Load<T>(p)); }, std::move(files));
        return request;
    }

    // The slow half of loading a kind of file, safe on any thread: read and decode it into
    // plain data (pixels, samples, a parsed document) that a loader turns into its asset on the
    // main thread. One decoder an extension; none returned means the file cannot be read.
    template <class D>
    static void RegisterDecoder(std::vector<std::string> extensions,
                                std::function<std::shared_ptr<D>(const std::filesystem::path& file)> decode) {
        registerDecoderErased(typeid(D), std::move(extensions),
                              [decode = std::move(decode)](const std::filesystem::path& file) {
                                  return std::static_pointer_cast<void>(decode(file));
                              });
    }
    // A file's decoded data for a loader: what a background load read ahead, else read now.
    // None when the file cannot be read or no decoder of that kind takes its extension.
    template <class D>
    static std::shared_ptr<D> Decode(const std::filesystem::path& file) {
        return std::static_pointer_cast<D>(decodeErased(typeid(D), file));
    }
    // Files read ahead for `file` and, when `followReferences`, the files its document names.
    // Made on the main thread; PreparedFiles::prepare() then runs where the caller wants.
    static std::shared_ptr<PreparedFiles> planFiles(const std::filesystem::path& file, bool followReferences);

    // The file for a resource path with one of the extensions, from the first root that has it.
    static std::optional<std::filesystem::path> locate(std::string_view path, const std::vector<std::string>& extensions);
    static bool exists(std::string_view path, const std::vector<std::string>& extensions);

    static void UnloadAll();
    // Drops the cached assets that nothing outside the cache holds, then those that only the
    // dropped ones held, until none is left to drop; a later Load reads them again. What a
    // live object, a request or a caller holds stays. Gives how many went.
    static size_t UnloadUnused();
    // Engine side: completes the background requests made before this frame whose files are
    // read (with BackgroundWorker's wait on, waits for them), in the order they were made.
    static void processAsync();

private:
    static void registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load);
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path, bool logMissing);
    static void queueAsync(std::function<void()> work, std::shared_ptr<PreparedFiles> files);
    static std::shared_ptr<PreparedFiles> prepareInBackground(std::type_index type, const std::string& path);
    static void registerDecoderErased(std::type_index kind, std::vector<std::string> extensions,
                                      std::function<std::shared_ptr<void>(const std::filesystem::path&)> decode);
    static std::shared_ptr<void> decodeErased(std::type_index kind, const std::filesystem::path& file);
};

}  // namespace engine
