#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/anim/AnimationEvent.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// The named handlers that clips' events call. A component type registers each handler once:
//   AnimationEvents::Register("FocusCharacter", &AnimationTool::FocusCharacter);  // void(int)
// An event then calls the handler of its name on every component of the animated object that
// has one (a derived type's own registration is preferred over its base's). Handlers are
// registered at start-up, not from inside a handler.
class AnimationEvents {
public:
    template <class T>
    static void Register(std::string name, std::function<void(T&, const AnimationEvent&)> handler) {
        static_assert(std::is_base_of_v<Component, T>);
        add(std::move(name), typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [handler = std::move(handler)](Component& c, const AnimationEvent& e) { handler(*dynamic_cast<T*>(&c), e); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const AnimationEvent&)) {
        Register<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Register<T>(std::move(name), [method](T& t, const AnimationEvent&) { (t.*method)(); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Register<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.intParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Register<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.floatParameter); });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Register<T>(std::move(name), [method](T& t, const AnimationEvent& e) { (t.*method)(e.stringParameter); });
    }

    // Calls the event's handler on the object's components that have one; false when none has.
    // Disabled components get it too, as they would a direct call.
    static bool Send(GameObject& object, const AnimationEvent& event);
    static bool has(std::string_view name);

private:
    static void add(std::string name, std::type_index type, bool (*accepts)(Component&),
                    std::function<void(Component&, const AnimationEvent&)> call);
};

}  // namespace engine
