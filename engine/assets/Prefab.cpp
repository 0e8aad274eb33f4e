/*
 * Loads prefab documents into shared templates. The registered loader takes the parsed document,
 * prepared ahead where possible, has its objects made and keeps the first as the root. Making them
 * may load further prefabs through Resources and so re-enter this loader, which is why it
 * remembers the paths in progress.
 */
#include "engine/assets/Prefab.h"

#include <set>

#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

Prefab::Prefab(std::string path, std::unique_ptr<GameObject> root) : path_(std::move(path)), root_(std::move(root)) {}

// Defined here because destroying the root needs the complete GameObject, which the header only
// declares.
Prefab::~Prefab() = default;

void registerPrefabLoader() {
    ObjectDocument::registerDocumentDecoder();
    Resources::RegisterLoader<Prefab>({"prefab"}, [](const std::filesystem::path& file, std::string_view path) {
        // A prefab that names itself, directly or through others, would load for ever.
        static std::set<std::string, std::less<>> loading;
        // If A names B and B names A, the second A ends here with null, and the entry in B becomes
        // a plain object. The cache cannot stop this, as it is filled only after a load ends.
        if (loading.contains(path)) {
            Log::Error(file.string() + ": the prefab '" + std::string(path) + "' contains itself");
            return std::shared_ptr<Prefab>();
        }
        loading.emplace(path);
        // Forgets the path on every way out, exceptions included; otherwise a later load would be
        // refused as a cycle.
        struct Done {
            std::string_view path;
            ~Done() { loading.erase(loading.find(path)); }
        } done{path};
        auto parsed = Resources::Decode<ObjectDocument::Parsed>(file);
        if (!parsed) parsed = ObjectDocument::parseFile(file);
        auto objects = ObjectDocument::read(*parsed, file.string());
        if (objects.empty()) return std::shared_ptr<Prefab>();
        if (objects.size() > 1)
            Log::Warning(file.string() + ": a prefab has one top object; only '" + objects.front()->name() + "' is used");
        return std::make_shared<Prefab>(std::string(path), std::move(objects.front()));
    });
}

}  // namespace engine
