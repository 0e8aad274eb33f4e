#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// The value a listener bound in scene data passes to its method: none, a bool, an int, a
// float, a text or an object.
using CallArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

// Component methods that interface events can call by name from scene data, registered once
// per type: UiActions::Register<Menu>("OpenSettings", &Menu::OpenSettings). A method takes no
// argument or one bool, int, float, std::string or GameObject*. "GameObject" / "SetActive"
// needs no registration.
class UiActions {
public:
    using Invoker = std::function<void(Component&, const CallArgument&)>;
    struct Entry {
        std::string method;
        std::function<Component*(Component*)> match;  // the component as the registered type, or null
        Invoker invoke;
    };

    template <class T>
    static void Register(std::string method, void (T::*fn)()) {
        add<T>(std::move(method), [fn](T& t, const CallArgument&) { (t.*fn)(); });
    }
    template <class T, class A>
    static void Register(std::string method, void (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        add<T>(std::move(method), [fn](T& t, const CallArgument& arg) {
            if constexpr (std::is_same_v<Plain, GameObject*>) {
                auto* ref = std::get_if<Ref<GameObject>>(&arg);
                (t.*fn)(ref ? ref->get() : nullptr);
            } else {
                (t.*fn)(convert<Plain>(arg));
            }
        });
    }

    static const std::vector<Entry>& entries() { return entries_(); }

    template <class V>
    static V convert(const CallArgument& arg) {
        if constexpr (std::is_same_v<V, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<V, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<V>) {
            if (auto* i = std::get_if<int>(&arg)) return V(*i);
            if (auto* f = std::get_if<float>(&arg)) return V(*f);
            if (auto* b = std::get_if<bool>(&arg)) return V(*b ? 1 : 0);
            return V{};
        } else {
            static_assert(sizeof(V) == 0, "UiActions: unsupported argument type");
        }
    }

private:
    template <class T>
    static void add(std::string method, std::function<void(T&, const CallArgument&)> call) {
        Entry e;
        e.method = std::move(method);
        e.match = [](Component* c) -> Component* { return dynamic_cast<T*>(c) ? c : nullptr; };
        e.invoke = [call = std::move(call)](Component& c, const CallArgument& arg) { call(static_cast<T&>(c), arg); };
        entries_().push_back(std::move(e));
    }
    static std::vector<Entry>& entries_();
};

// A listener written in scene data: {"target": "Canvas/Menu", "component": "Menu",
// "method": "OpenSettings", "argument": 2}. Without "argument" the method gets the event's own
// value (a toggle's state, a slider's value, a field's text).
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    CallArgument argument;
    bool hasArgument = false;

    void invoke(const CallArgument& eventValue) const;
};

}  // namespace engine
