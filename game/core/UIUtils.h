#pragma once


#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace game {

// Interface helpers: an icon that keeps its sprite's proportions, and copies of templates
// placed under a parent (a stretched interface rectangle then fills the parent exactly).
class UIUtils {
public:
    UIUtils() = delete;

    // Keeps the image's width and sets its height to width x sprite height / sprite width. An
    // image without a sprite, or with a sprite that has no width or no height, stays as it is.
    static void FitImageHeightToSprite(engine::Image* image);

    static engine::GameObject* CreateUnder(const engine::GameObject& original, engine::GameObject* parent);
    static engine::GameObject* CreateUnder(const engine::GameObject& original, engine::Vector3 position, engine::Vector3 scale,
                                           engine::GameObject* parent, bool keepWorldPlacement);
    template <class T>
    static T* CreateUnder(const engine::GameObject& original, engine::GameObject* parent, bool keepWorldPlacement) {
        return CreateUnder<T>(original, {0, 0, 0}, {1, 1, 1}, parent, keepWorldPlacement);
    }
    template <class T>
    static T* CreateUnder(const engine::GameObject& original, engine::Vector3 position, engine::GameObject* parent,
                          bool keepWorldPlacement) {
        return CreateUnder<T>(original, position, {1, 1, 1}, parent, keepWorldPlacement);
    }
    template <class T>
    static T* CreateUnder(const engine::GameObject& original, engine::Vector3 position, engine::Vector3 scale,
                          engine::GameObject* parent, bool keepWorldPlacement) {
        engine::GameObject* copy = CreateUnder(original, position, scale, parent, keepWorldPlacement);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Puts the object under the parent (keeping its world placement or its local one), sets its
    // local scale, and places it: an interface rectangle by its anchored position, filling the
    // parent when its anchors stretch over all of it; anything else by its local position.
    static engine::GameObject* PlaceUnder(engine::GameObject* object, engine::Vector3 position, engine::Vector3 scale,
                                          engine::GameObject* parent, bool keepWorldPlacement);
};

}  // namespace game
