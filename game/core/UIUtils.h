#pragma once

#include <functional>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RawImage.h"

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

    // A routine, not yet started (the caller runs it on a component of its own), that downloads
    // a picture into the raw image, behind the loading overlay when showLoading, and gives the
    // raw image's layout element the height that keeps the picture's proportions at the
    // rectangle's width. Then _completeCb; when the picture could not be had (or the raw image
    // is gone), _failCb, after the overlay has ended.
    static engine::Routine LoadImageFromUrl(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                            std::function<void()> _completeCb, std::function<void()> _failCb,
                                            bool showLoading);

private:
    static engine::Routine LoadImageFromUrlRoutine(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                                   std::function<void()> _completeCb, std::function<void()> _failCb,
                                                   bool showLoading);
};

}  // namespace game
