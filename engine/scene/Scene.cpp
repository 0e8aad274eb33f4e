/*
 * Owns the trees at the top of a scene and passes that ownership in and out: adopt() takes a tree
 * over, and release() hands a root back to the caller.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Scene::Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}

// Defined here because the header only forward-declares GameObject, and destroying roots_ needs
// the complete type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::adopt(std::unique_ptr<GameObject> object) {
    if (!object) return nullptr;
    GameObject* raw = object.get();
    raw->parent_ = nullptr;
    raw->setSceneRecursive(this);
    roots_.push_back(std::move(object));
    // Waking comes last, when the tree already has its scene and its owner in roots_.
    if (raw->activeInHierarchy()) world_.activated(*raw);
    return raw;
}

std::unique_ptr<GameObject> Scene::release(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
