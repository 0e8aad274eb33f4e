/*
 * Registers how animation reaches the colour, alpha and sprite of drawable components. Each target
 * is a name, a function that finds the component on an object, and accessors that work on a plain
 * Component, so AnimationBindings is handed no concrete drawable types.
 */
#include "engine/anim/RenderBindings.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Returns the base type so that every target's finder has the same signature.
template <class T>
Component* find(GameObject& o) {
    return o.GetComponent<T>();
}

// The accessors cast without a check, so they must be given only a component that find returned
// for the same T.
template <class T>
AnimationBindings::ColorTarget colorOf(const char* name) {
    return {name, &find<T>, [](const Component& c) { return static_cast<const T&>(c).color; },
            [](Component& c, Color v) { static_cast<T&>(c).color = v; }};
}

// The void pointer still shares ownership of the sprite but drops its type. The setters below cast
// it back to Sprite, so they must be paired with this loader.
std::shared_ptr<void> loadSprite(const std::string& path) { return Sprite::Find(path); }

}  // namespace

void registerRenderBindings() {
    // A sprite renderer first: a singer's colour and frames are on its sprite.
    AnimationBindings::addColorTarget(colorOf<SpriteRenderer>("SpriteRenderer"));
    AnimationBindings::addColorTarget(colorOf<Image>("Image"));
    AnimationBindings::addColorTarget(colorOf<Text>("Text"));
    AnimationBindings::addAlphaTarget({"CanvasGroup", &find<CanvasGroup>,
                                       [](const Component& c) { return static_cast<const CanvasGroup&>(c).alpha; },
                                       [](Component& c, float v) { static_cast<CanvasGroup&>(c).alpha = v; }});
    AnimationBindings::addSpriteTarget({"SpriteRenderer", &find<SpriteRenderer>, &loadSprite,
                                        [](Component& c, const std::shared_ptr<void>& s) {
                                            static_cast<SpriteRenderer&>(c).sprite = std::static_pointer_cast<Sprite>(s);
                                        }});
    AnimationBindings::addSpriteTarget({"Image", &find<Image>, &loadSprite, [](Component& c, const std::shared_ptr<void>& s) {
                                            static_cast<Image&>(c).sprite = std::static_pointer_cast<Sprite>(s);
                                        }});
}

}  // namespace engine
