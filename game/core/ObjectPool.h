#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// Scene objects kept for reuse (tiles, touch effects, toasts). The pool never makes objects:
// a caller that gets none from Take() makes one from its own template and hands it to
// AddActive(). Given-back objects come out again oldest first. The pool holds weak handles
// only, so objects that went with a scene are simply skipped.
class ObjectPool {
public:
    // The first live free object, now active and in use; none when nothing is free.
    engine::GameObject* Take();
    // Registers an object the caller made; its active flag is left alone.
    void AddActive(engine::GameObject* object);
    // Gives an object back, setting its active flag first.
    void Release(engine::GameObject* object, bool active);
    // Gives an object back as it is (it hides itself or finishes on its own).
    void Release(engine::GameObject* object);
    // Hides every object in use and files them, in order, behind the free ones.
    void ReleaseAll();
    // Destroys every object of the pool at once, in use ones first, and forgets them.
    void DestroyAll();
    // Forgets objects in use that were destroyed (with their scene, say) before they came back.
    void DropDestroyedActive();

    const std::vector<engine::Ref<engine::GameObject>>& free() const { return freeObjects; }
    const std::vector<engine::Ref<engine::GameObject>>& active() const { return activeObjects; }

    // Kept for callers that like to park their template with the pool; the pool never reads it.
    engine::Ref<engine::GameObject> templateObject;

private:
    bool isFree(const engine::GameObject* object) const;
    void fileAsFree(engine::GameObject* object);

    std::vector<engine::Ref<engine::GameObject>> freeObjects;
    std::vector<engine::Ref<engine::GameObject>> activeObjects;
};

}  // namespace game
