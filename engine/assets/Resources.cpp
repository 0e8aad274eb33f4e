/*
 * Finds, makes and caches assets by kind and resource path. A load tries the cache, locates the
 * file under the roots, has a document's files decoded ahead and then runs the kind's loader,
 * which can fetch decoded data back through decodeErased. Background requests wait in a queue that
 * processAsync completes in order. Everything shares one State without a lock, so it belongs to
 * the main thread; the loading threads work on the copies handed over by planFiles.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/ObjectDocument.h"
#include "engine/assets/PreparedFiles.h"
#include "engine/core/BackgroundWorker.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::ErasedLoader load;
};

struct State {
    std::vector<std::filesystem::path> roots;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // The kind is part of the key, so one path can be cached as several kinds. The erased pointer
    // still destroys the asset as its real type.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Replaced, never changed in place: a background load keeps the table it started with.
    std::shared_ptr<const FileDecoders> decoders = std::make_shared<FileDecoders>();
    // One queued request. Files and task are both null when there is nothing to read ahead;
    // complete then does the whole load.
    struct Async {
        std::function<void()> complete;
        std::shared_ptr<PreparedFiles> files;
        std::shared_ptr<const BackgroundWorker::Task> task;
    };
    std::vector<Async> async;
};

// Built on first use, so registration works however early it is called.
State& state() {
    static State s;
    return s;
}

bool isDocument(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    const auto& decoders = *state().decoders;
    auto decoder = decoders.find(extension);
    return decoder != decoders.end() && decoder->second.kind == typeid(ObjectDocument::Parsed);
}

}  // namespace

// The cache goes too, since the same path may now lead to another file. Assets held elsewhere live
// on.
void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    state().roots = std::move(roots);
    state().cache.clear();
}

const std::vector<std::filesystem::path>& Resources::roots() { return state().roots; }

void Resources::registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load) {
    state().loaders[type] = LoaderEntry{std::move(extensions), std::move(load)};
}

// Roots are tried before extensions: with roots A and B and extensions png and jpg, A/x.jpg is
// chosen over B/x.png. An empty extension uses the path as it stands.
std::optional<std::filesystem::path> Resources::locate(std::string_view path, const std::vector<std::string>& extensions) {
    if (!safepath::isSafeRelative(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : state().roots)
        for (const auto& ext : extensions) {
            auto file = root / (std::string(path) + (ext.empty() ? "" : "." + ext));
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

bool Resources::exists(std::string_view path, const std::vector<std::string>& extensions) {
    return locate(path, extensions).has_value();
}

// Every failure returns null and is not cached, so the next call tries again.
std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path, bool logMissing) {
    auto& s = state();
    if (!safepath::isSafeRelative(path)) {
        Log::Error("Resources: refused the path '" + std::string(path) + "' (it must stay inside the content folder)");
        return nullptr;
    }
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources: no loader for the kind of asset asked at '" + std::string(path) + "'");
        return nullptr;
    }
    auto file = locate(path, loader->second.extensions);
    if (!file) {
        if (logMissing) Log::Warning("Resources: nothing at '" + std::string(path) + "'");
        return nullptr;
    }
    // A scene or prefab loaded at once names its sheets, clips and nested prefabs: what is not
    // made yet is read and decoded side by side first, so this thread only makes the assets.
    std::shared_ptr<PreparedFiles> ahead;
    // Files already in use mean this load runs inside another one, or completes a background
    // request, whose preparation followed the references; starting a second round would be wasted.
    if (!PreparedFiles::inUse() && isDocument(*file)) {
        ahead = planFiles(*file, true);
        ahead->prepare();
    }
    // A nested load passes the outer files on. Being declared after ahead, use is undone first, so
    // the files in use never dangle.
    PreparedFiles::Use use(ahead ? ahead.get() : PreparedFiles::inUse());
    std::shared_ptr<void> asset;
    try {
        // May come back into this function for the assets this one names. An exception ends as an
        // error line and a null result.
        asset = loader->second.load(*file, path);
    } catch (const std::exception& e) {
        Log::Error("Resources: loading '" + file->string() + "' failed: " + e.what());
    }
    // Stored only when finished, so a loader that asks for its own path does not find it here.
    if (asset) s.cache[key] = asset;
    return asset;
}

// Drops only the cache's share: an asset still held elsewhere survives, but the next load of its
// path makes a second one.
void Resources::UnloadAll() { state().cache.clear(); }

// A count of 1 means that only the cache holds the asset. For a prefab holding a sprite holding a
// texture, the passes drop one each, a fourth finds nothing, and the result is 3.
size_t Resources::UnloadUnused() {
    auto& cache = state().cache;
    size_t dropped = 0;
    std::vector<std::shared_ptr<void>> unheld;
    // A prefab holds its sprites, a sprite its texture: each pass frees what the last one let go.
    do {
        // Destroys what the last pass collected, and must come before the walk so that the counts
        // it reads have already fallen.
        unheld.clear();
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.use_count() > 1) {
                ++it;
                continue;
            }
            unheld.push_back(std::move(it->second));
            it = cache.erase(it);
        }
        dropped += unheld.size();
        // Freed outside the walk: an asset's teardown may itself reach the cache.
    } while (!unheld.empty());
    return dropped;
}

float preparedProgress(const PreparedFiles& files) { return files.progress(); }

void Resources::registerDecoderErased(std::type_index kind, std::vector<std::string> extensions,
                                      std::function<std::shared_ptr<void>(const std::filesystem::path&)> decode) {
    // Copied, extended and swapped in, so loading threads can go on reading the old table. An
    // extension has one decoder; registering it again replaces the former, whatever its kind.
    auto table = std::make_shared<FileDecoders>(*state().decoders);
    for (auto& extension : extensions) (*table)[extension] = FileDecoder{kind, decode};
    state().decoders = std::move(table);
}

// Prepared data is handed out once, so asking again for the same file decodes it anew. Null can
// also mean that no decoder of this kind is registered for the extension, and the caller may then
// read the file itself.
std::shared_ptr<void> Resources::decodeErased(std::type_index kind, const std::filesystem::path& file) {
    if (PreparedFiles* prepared = PreparedFiles::inUse())
        if (auto data = prepared->take(file, kind)) return data;
    std::string extension = file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    const auto& decoders = *state().decoders;
    auto decoder = decoders.find(extension);
    if (decoder == decoders.end() || decoder->second.kind != kind) return nullptr;
    return decoder->second.decode(file);
}

// Call on the main thread, as it reads the shared state. Loaded paths are gathered whatever their
// kind; a file skipped for that reason is simply decoded when it is asked for.
std::shared_ptr<PreparedFiles> Resources::planFiles(const std::filesystem::path& file, bool followReferences) {
    std::unordered_set<std::string> loaded;
    if (followReferences)
        for (const auto& entry : state().cache) loaded.insert(entry.first.second);
    return std::make_shared<PreparedFiles>(file, state().roots, state().decoders, followReferences, std::move(loaded));
}

// Only plans; the reading starts in queueAsync. Null means there is nothing to read ahead, not
// that the request has failed.
std::shared_ptr<PreparedFiles> Resources::prepareInBackground(std::type_index type, const std::string& path) {
    auto& s = state();
    // Whatever Load would refuse or find cached needs no reading; Load reports it as ever.
    if (!safepath::isSafeRelative(path) || s.cache.contains(std::make_pair(type, path))) return nullptr;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) return nullptr;
    auto file = locate(path, loader->second.extensions);
    if (!file) return nullptr;
    return planFiles(*file, true);
}

void Resources::queueAsync(std::function<void()> work, std::shared_ptr<PreparedFiles> files) {
    std::shared_ptr<const BackgroundWorker::Task> task;
    // The task holds its own share of the files, so they outlive the request if need be.
    if (files) task = BackgroundWorker::run([files] { files->prepare(); });
    state().async.push_back(State::Async{std::move(work), std::move(files), std::move(task)});
}

// Completes requests strictly in the order they were made, stopping at the first whose files are
// not ready.
void Resources::processAsync() {
    auto& queue = state().async;
    if (queue.empty()) return;
    // Requests made while these complete (a loader asking for more) wait for the next frame.
    auto work = std::move(queue);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before new
    // requests arrive.
    queue.clear();
    size_t done = 0;
    for (; done < work.size(); ++done) {
        auto& request = work[done];
        if (request.task && !request.task->isDone()) {
            if (!BackgroundWorker::waitsForCompletion()) break;  // later requests wait behind it
            request.task->wait();
        }
        // Lets the loaders run by complete() take the data prepared for this very request.
        PreparedFiles::Use use(request.files.get());
        request.complete();
    }
    // Unfinished requests go back ahead of newer ones. With A, B and C queued, B not ready and D
    // asked for while A completes, the queue becomes B, C, D.
    queue.insert(queue.begin(), std::make_move_iterator(work.begin() + long(done)), std::make_move_iterator(work.end()));
}

}  // namespace engine
