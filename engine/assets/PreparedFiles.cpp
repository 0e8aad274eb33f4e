#include "engine/assets/PreparedFiles.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/ObjectDocument.h"
#include "engine/core/SafePath.h"

namespace engine {
namespace {

// Only the main thread sets or reads it.
PreparedFiles* g_inUse = nullptr;

// Share of the progress given to the asked document itself; the files it names take the rest.
constexpr float kDocumentShare = 0.1f;

}  // namespace

PreparedFiles::PreparedFiles(std::filesystem::path file, std::vector<std::filesystem::path> roots,
                             std::shared_ptr<const FileDecoders> decoders, bool followReferences)
    : file_(std::move(file)), roots_(std::move(roots)), decoders_(std::move(decoders)), followReferences_(followReferences) {}

void PreparedFiles::prepare() {
    decode(file_);
    if (!queue_.empty()) publish(kDocumentShare);
    // Documents found here may name more files; the queue grows while it is walked.
    for (size_t i = 0; i < queue_.size(); ++i) {
        std::filesystem::path next = queue_[i];
        std::error_code ec;
        uintmax_t bytes = std::filesystem::file_size(next, ec);
        decode(next);
        bytesDone_ += ec ? 0 : bytes;
        if (bytesQueued_ > 0) publish(kDocumentShare + (1 - kDocumentShare) * float(double(bytesDone_) / double(bytesQueued_)));
    }
    queue_.clear();
    seenPaths_.clear();
    queuedFiles_.clear();
    publish(1);
}

void PreparedFiles::publish(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value > progress_.load(std::memory_order_relaxed)) progress_.store(value, std::memory_order_relaxed);
}

void PreparedFiles::decode(const std::filesystem::path& file) {
    if (!decoders_) return;
    std::string extension = file.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    auto decoder = decoders_->find(extension);
    if (decoder == decoders_->end() || !decoder->second.decode) return;
    std::shared_ptr<void> data;
    try {
        data = decoder->second.decode(file);
    } catch (const std::exception&) {
        // The main thread reads the file again when it makes the asset and reports the failure
        // there, in frame order, as a load done at once would.
    }
    if (!data) return;
    files_[file.string()] = Entry{decoder->second.kind, data};
    if (followReferences_ && decoder->second.kind == typeid(ObjectDocument::Parsed))
        findReferences(file);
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
    for (const auto& [extension, decoder] : *decoders_) {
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
