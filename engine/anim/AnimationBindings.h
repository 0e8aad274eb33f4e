#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Component;
class GameObject;

// How clips and tweens reach values that live on drawables (colour, alpha, the sprite shown)
// without knowing each kind of drawable. Each drawable type registers a target once; a clip's
// colour, alpha and sprite curves then act on the first component of a registered kind on the
// animated object, or on the kind the curve names.
class AnimationBindings {
public:
    struct ColorTarget {
        std::string component;  // type name, as a curve may name it ("SpriteRenderer")
        std::function<Component*(GameObject&)> find;
        std::function<Color(const Component&)> get;
        std::function<void(Component&, Color)> set;
    };
    // A drawable whose alpha is a value of its own rather than its colour's (a canvas group).
    struct AlphaTarget {
        std::string component;
        std::function<Component*(GameObject&)> find;
        std::function<float(const Component&)> get;
        std::function<void(Component&, float)> set;
    };
    // A drawable showing a sprite. Frames are resolved once, from their resource path, into
    // whatever the drawable shows.
    struct SpriteTarget {
        std::string component;
        std::function<Component*(GameObject&)> find;
        std::function<std::shared_ptr<void>(const std::string& path)> load;
        std::function<void(Component&, const std::shared_ptr<void>& sprite)> set;
    };

    static void addColorTarget(ColorTarget target);
    static void addAlphaTarget(AlphaTarget target);
    static void addSpriteTarget(SpriteTarget target);

    // The target and component for an object: of the named kind, else the first registered kind
    // the object carries. Null when there is none.
    static const ColorTarget* colorTarget(GameObject& object, std::string_view component, Component*& found);
    static const AlphaTarget* alphaTarget(GameObject& object, std::string_view component, Component*& found);
    static const SpriteTarget* spriteTarget(GameObject& object, std::string_view component, Component*& found);

    // Alpha the way a clip's "alpha" curve sets it: an alpha target when the object has one
    // (or the curve names one), else the colour's alpha. False when the object has neither.
    static bool setAlpha(GameObject& object, std::string_view component, float alpha);
    static bool getAlpha(GameObject& object, std::string_view component, float& alpha);

private:
    template <class T>
    static const T* pick(const std::deque<T>& targets, GameObject& object, std::string_view component,
                         Component*& found);
};

}  // namespace engine
