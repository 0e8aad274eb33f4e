#include "engine/assets/PreparedFiles.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/ObjectDocument.h"
#include "engine/core/BackgroundWorker.h"
#include "engine/core/SafePath.h"

namespace engine {
namespace {

// Only the main thread sets or reads it.
PreparedFiles* g_inUse = nullptr;

// Share of the progress given to the asked document itself; the files it names take the rest.
constexpr float kDocumentShare = 0.1f;

}  // namespace

PreparedFiles::PreparedFiles(std::filesystem::path file, std::vector<std::filesystem::path> roots,
                             std::shared_ptr<const FileDecoders> decoders, bool followReferences,
                             std::unordered_set<std::string> loaded)
    : file_(std::move(file)), roots_(std::move(roots)), decoders_(std::move(decoders)), followReferences_(followReferences),
      loaded_(std::move(loaded)) {}

void PreparedFiles::prepare() {
    keep(file_, decode(file_));
    if (!queue_.empty()) publish(kDocumentShare);
    // In rounds: the files found so far side by side, then the documents among them may name
    // more, which the next round reads.
    for (size_t first = 0; first < queue_.size();) {
        const size_t end = queue_.size();
        std::vector<Entry> decoded(end - first);
        // The progress moves as each file is done, whichever thread did it.
        const uintmax_t queued = bytesQueued_;
        BackgroundWorker::parallel(end - first, [&](size_t k) {
            const std::filesystem::path& file = queue_[first + k];
            std::error_code ec;
            const uintmax_t bytes = std::filesystem::file_size(file, ec);
            decoded[k] = decode(file);
            const uintmax_t done = bytesDone_.fetch_add(ec ? 0 : bytes) + (ec ? 0 : bytes);
            if (queued > 0) publish(kDocumentShare + (1 - kDocumentShare) * float(double(done) / double(queued)));
        });
        for (size_t i = first; i < end; ++i) keep(queue_[i], std::move(decoded[i - first]));
        first = end;
    }
    queue_.clear();
    seenPaths_.clear();
    queuedFiles_.clear();
    publish(1);
}

void PreparedFiles::publish(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    float seen = progress_.load(std::memory_order_relaxed);
    while (value > seen && !progress_.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

PreparedFiles::Entry PreparedFiles::decode(const std::filesystem::path& file) const {
    if (!decoders_) return {};
    std::string extension = file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    auto decoder = decoders_->find(extension);
    if (decoder == decoders_->end() || !decoder->second.decode) return {};
    try {
        return Entry{decoder->second.kind, decoder->second.decode(file)};
    } catch (...) {
        // The main thread reads the file again when it makes the asset and reports the failure
        // there, in frame order, as a load done at once would.
        return {};
    }
}

void PreparedFiles::keep(const std::filesystem::path& file, Entry entry) {
    if (!entry.data) return;
    const bool document = entry.kind == typeid(ObjectDocument::Parsed);
    files_[file.string()] = std::move(entry);
    if (followReferences_ && document) findReferences(file);
}

void PreparedFiles::findReferences(const std::filesystem::path& document) {
    const auto& parsed = *std::static_pointer_cast<ObjectDocument::Parsed>(files_[document.string()].data);
    // Names and component types are never resource paths; every other text may be one.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_string()) {
            addCandidate(j.get_ref<const std::string&>());
        } else if (j.is_array()) {
            for (const auto& item : j) walk(item);
        } else if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!(it.value().is_string() && (it.key() == "name" || it.key() == "type"))) walk(it.value());
        }
    };
    walk(parsed.doc);
}

void PreparedFiles::addCandidate(const std::string& path) {
    if (path.empty() || !seenPaths_.insert(path).second) return;
    if (!safepath::isSafeRelative(path)) return;
    std::error_code ec;
    // An asset made already keeps its files unread; its frames' sheet is looked at below.
    for (const auto& [extension, decoder] : *decoders_) {
        if (loaded_.contains(path)) break;
        for (const auto& root : roots_) {
            auto file = root / (path + "." + extension);
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::string key = file.string();
            if (file != file_ && !files_.contains(key) && queuedFiles_.insert(key).second) {
                queue_.push_back(file);
                uintmax_t bytes = std::filesystem::file_size(file, ec);
                bytesQueued_ += ec ? 0 : bytes;
            }
            break;  // the first root that has it, as Resources::locate finds it
        }
    }
    // "chars/bf/idle" may be the frame "idle" of the sheet "chars/bf".
    if (auto slash = path.rfind('/'); slash != std::string::npos) addCandidate(path.substr(0, slash));
}

std::shared_ptr<void> PreparedFiles::take(const std::filesystem::path& file, std::type_index kind) {
    auto it = files_.find(file.string());
    if (it == files_.end() || it->second.kind != kind) return nullptr;
    auto data = std::move(it->second.data);
    files_.erase(it);
    return data;
}

PreparedFiles::Use::Use(PreparedFiles* files) : previous_(g_inUse) { g_inUse = files; }

PreparedFiles::Use::~Use() { g_inUse = previous_; }

PreparedFiles* PreparedFiles::inUse() { return g_inUse; }

}  // namespace engine
