#include "game/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

using engine::GameObject;
using engine::Ref;

GameObject* ObjectPool::Take() {
    while (!freeObjects.empty()) {
        Ref<GameObject> entry = freeObjects.front();
        freeObjects.erase(freeObjects.begin());
        GameObject* object = entry.get();
        if (!object || object->isDestroying()) continue;
        activeObjects.push_back(entry);
        object->SetActive(true);
        return object;
    }
    return nullptr;
}

void ObjectPool::DropDestroyedActive() {
    std::erase_if(activeObjects, [](const Ref<GameObject>& entry) {
        GameObject* object = entry.get();
        return !object || object->isDestroying();
    });
}

void ObjectPool::AddActive(GameObject* object) {
    if (!object) {
        engine::Log::Warning("ObjectPool: AddActive was given no object");
        return;
    }
    activeObjects.emplace_back(object);
}

bool ObjectPool::isFree(const GameObject* object) const {
    return std::find(freeObjects.begin(), freeObjects.end(), object) != freeObjects.end();
}

void ObjectPool::fileAsFree(GameObject* object) {
    if (!object) {
        engine::Log::Warning("ObjectPool: Release was given no object");
        return;
    }
    // Filed twice, one object would later be handed to two users at once.
    if (isFree(object)) {
        engine::Log::Warning("ObjectPool: " + object->path() + " was given back twice; the second time is ignored");
        return;
    }
    if (auto it = std::find(activeObjects.begin(), activeObjects.end(), object); it != activeObjects.end())
        activeObjects.erase(it);
    freeObjects.emplace_back(object);
}

void ObjectPool::Release(GameObject* object, bool active) {
    if (object && !isFree(object)) object->SetActive(active);
    fileAsFree(object);  // checks again: the object's own hooks may have given it back meanwhile
}

void ObjectPool::Release(GameObject* object) { fileAsFree(object); }

void ObjectPool::ReleaseAll() {
    // Hooks run by the deactivation may give objects back themselves; work on a copy.
    auto inUse = activeObjects;
    for (auto& ref : inUse)
        if (GameObject* object = ref.get()) object->SetActive(false);
    for (auto& ref : activeObjects)
        if (!ref || !isFree(ref.get())) freeObjects.push_back(ref);
    activeObjects.clear();
}

void ObjectPool::DestroyAll() {
    // Destroying an object may run hooks that give objects back; work on copies.
    auto inUse = std::move(activeObjects);
    auto waiting = std::move(freeObjects);
    activeObjects.clear();
    freeObjects.clear();
    for (auto& ref : inUse)
        if (GameObject* object = ref.get()) GameObject::DestroyImmediate(object);
    for (auto& ref : waiting)
        if (GameObject* object = ref.get()) GameObject::DestroyImmediate(object);
}

}  // namespace game
