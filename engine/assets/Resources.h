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

// A resource asked for in the background; it is done in a later frame. Awaitable from a
// routine (co_await request).
template <class T>
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    const std::shared_ptr<T>& asset() const { return asset_; }
    void complete(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        done_ = true;
    }

private:
    bool done_ = false;
    std::shared_ptr<T> asset_;
};

// Built-in resources by path without extension ("maps/stage-1", "Audio/zandoMenu"), looked up
// in the content roots in order. Each asset type registers a loader with the file extensions it
// reads. Loaded assets stay cached until UnloadAll. Paths are confined to the roots: a path with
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
    template <class T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<ResourceRequest<T>>();
        std::string p(path);
        queueAsync([request, p] { request->complete(Load<T>(p)); });
        return request;
    }

    // The file for a resource path with one of the extensions, from the first root that has it.
    static std::optional<std::filesystem::path> locate(std::string_view path, const std::vector<std::string>& extensions);
    static bool exists(std::string_view path, const std::vector<std::string>& extensions);

    static void UnloadAll();
    // Engine side: completes the background requests made before this frame.
    static void processAsync();

private:
    static void registerErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader load);
    static std::shared_ptr<void> loadErased(std::type_index type, std::string_view path, bool logMissing);
    static void queueAsync(std::function<void()> work);
};

}  // namespace engine
