/*
 * Keeps process-wide lists of drawable kinds whose colour, alpha or sprite can be driven, and
 * finds the one that fits an object. Registration fills the lists; a lookup walks one of them and
 * hands back both the target's functions and the component to call them on. Alpha access is built
 * on two such lookups, own alpha first and colour second.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Deques: a target keeps its address when others are added, so clips may remember it.
struct Registry {
    std::deque<AnimationBindings::ColorTarget> colors;
    std::deque<AnimationBindings::AlphaTarget> alphas;
    std::deque<AnimationBindings::SpriteTarget> sprites;
};

// Built on first use, so a registration made during static initialisation still finds the lists
// ready.
Registry& registry() {
    static Registry r;
    return r;
}

// Registering a kind again replaces it, so registration may run once per engine start.
template <class T>
void addOrReplace(std::deque<T>& targets, T target) {
    // Replacing in place keeps the kind's position, and with it its priority in pick(), as well as
    // its address.
    for (auto& t : targets)
        if (t.component == target.component) {
            t = std::move(target);
            return;
        }
    targets.push_back(std::move(target));
}

}  // namespace

// Registration order decides when no component name is given: the first kind whose find() returns
// a component wins. A given name skips the other kinds, with no fallback to them. A target without
// a find function never matches.
template <class T>
const T* AnimationBindings::pick(const std::deque<T>& targets, GameObject& object, std::string_view component,
                                 Component*& found) {
    found = nullptr;
    for (const auto& t : targets) {
        if (!component.empty() && t.component != component) continue;
        if (Component* c = t.find ? t.find(object) : nullptr) {
            found = c;
            return &t;
        }
    }
    return nullptr;
}

void AnimationBindings::addColorTarget(ColorTarget target) { addOrReplace(registry().colors, std::move(target)); }
void AnimationBindings::addAlphaTarget(AlphaTarget target) { addOrReplace(registry().alphas, std::move(target)); }
void AnimationBindings::addSpriteTarget(SpriteTarget target) { addOrReplace(registry().sprites, std::move(target)); }

const AnimationBindings::ColorTarget* AnimationBindings::colorTarget(GameObject& object, std::string_view component,
                                                                     Component*& found) {
    return pick(registry().colors, object, component, found);
}

const AnimationBindings::AlphaTarget* AnimationBindings::alphaTarget(GameObject& object, std::string_view component,
                                                                     Component*& found) {
    return pick(registry().alphas, object, component, found);
}

const AnimationBindings::SpriteTarget* AnimationBindings::spriteTarget(GameObject& object, std::string_view component,
                                                                       Component*& found) {
    return pick(registry().sprites, object, component, found);
}

bool AnimationBindings::setAlpha(GameObject& object, std::string_view component, float alpha) {
    Component* c = nullptr;
    // An object with both kinds of target gets only its own alpha changed; its colour is left
    // alone.
    if (const auto* t = alphaTarget(object, component, c)) {
        t->set(*c, alpha);
        return true;
    }
    if (const auto* t = colorTarget(object, component, c)) {
        // Reads the current colour first so that only its alpha changes.
        t->set(*c, t->get(*c).withAlpha(alpha));
        return true;
    }
    return false;
}

bool AnimationBindings::getAlpha(GameObject& object, std::string_view component, float& alpha) {
    Component* c = nullptr;
    if (const auto* t = alphaTarget(object, component, c)) {
        alpha = t->get(*c);
        return true;
    }
    if (const auto* t = colorTarget(object, component, c)) {
        alpha = t->get(*c).a;
        return true;
    }
    return false;
}

}  // namespace engine
