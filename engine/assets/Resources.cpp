#include "engine/assets/Resources.h"

#include <map>
#include <unordered_map>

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
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::vector<std::function<void()>> async;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    state().roots = std::move(roots);
    state().cache.clear();
}

const std::vector<std::filesystem::path>& Resources::roots() { return state().roots; }

void Resources::registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load) {
    state().loaders[type] = LoaderEntry{std::move(extensions), std::move(load)};
}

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
    std::shared_ptr<void> asset;
    try {
        asset = loader->second.load(*file, path);
    } catch (const std::exception& e) {
        Log::Error("Resources: loading '" + file->string() + "' failed: " + e.what());
    }
    if (asset) s.cache[key] = asset;
    return asset;
}

void Resources::UnloadAll() { state().cache.clear(); }

void Resources::queueAsync(std::function<void()> work) { state().async.push_back(std::move(work)); }

void Resources::processAsync() {
    auto work = std::move(state().async);
    state().async.clear();
    for (auto& w : work) w();
}

}  // namespace engine
