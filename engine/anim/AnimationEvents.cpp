/*
 * Maps event names to handlers per component type and delivers a clip's event to the components of
 * an object. Each component gets at most one call, and several components may handle the same
 * event.
 */
#include "engine/anim/AnimationEvents.h"

#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    bool (*accepts)(Component&);
    std::function<void(Component&, const AnimationEvent&)> call;
};

// Lets the map be searched with a string_view without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>>& handlers() {
    static std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>> h;
    return h;
}

}  // namespace

// A name holds one entry per type; their order matters when Send() falls back on `accepts`.
void AnimationEvents::add(std::string name, std::type_index type, bool (*accepts)(Component&),
                          std::function<void(Component&, const AnimationEvent&)> call) {
    auto& entries = handlers()[std::move(name)];
    for (auto& e : entries)
        if (e.type == type) {
            e.call = std::move(call);  // registering again replaces
            return;
        }
    entries.push_back(Entry{type, accepts, std::move(call)});
}

bool AnimationEvents::has(std::string_view name) { return handlers().find(name) != handlers().end(); }

bool AnimationEvents::Send(GameObject& object, const AnimationEvent& event) {
    auto it = handlers().find(std::string_view(event.function));
    if (it == handlers().end()) return false;
    const std::vector<Entry>& entries = it->second;
    // A handler may destroy the object, so this is tested after each call, before the loop touches
    // the object again.
    Ref<GameObject> alive(&object);
    bool handled = false;
    // By index: a handler may add components to the object.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c || c->isDestroyed()) continue;
        const Entry* chosen = nullptr;
        for (const auto& e : entries) {
            // An exact type match beats an earlier entry that merely accepts the component;
            // without one, the first accepting entry is used.
            if (e.type == std::type_index(typeid(*c))) {
                chosen = &e;
                break;
            }
            if (!chosen && e.accepts(*c)) chosen = &e;
        }
        if (!chosen) continue;
        handled = true;
        chosen->call(*c, event);
        if (!alive) break;
    }
    return handled;
}

}  // namespace engine
