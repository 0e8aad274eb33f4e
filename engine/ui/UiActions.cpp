/*
 * Connects listeners written in scene data to component methods. Reading turns JSON into
 * PersistentCall records, remapping points the records of a copied object at the copies, and
 * invoke looks the method up by name in the registered entries when the event fires. A bad
 * listener or an unknown method is reported as an error and the other listeners carry on.
 */
#include "engine/ui/UiActions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/UiEvent.h"

namespace engine {

std::vector<UiActions::Entry>& UiActions::entries_() {
    // A local static exists from the first call on, so types can register during static
    // initialisation in any order.
    static std::vector<Entry> entries;
    return entries;
}

void PersistentCall::invoke(const CallArgument& eventValue) const {
    GameObject* object = target.get();
    if (!object) return;  // a destroyed target reads as none and is skipped
    const CallArgument& arg = hasArgument ? argument : eventValue;
    if (component == "GameObject" && method == "SetActive") {
        // A bool or an int other than 0 switches the object on; other kinds of argument, a float
        // or a text included, convert to false.
        object->SetActive(UiActions::convert<bool>(arg));
        return;
    }
    // The first component with a matching entry takes the call and the search ends. An empty
    // component name accepts any type, and because match uses dynamic_cast, a method registered
    // for a base class is also found on a derived component.
    for (size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->component(i);
        if (!c || c->isDestroyed()) continue;
        if (!component.empty() && c->typeName() != component) continue;
        for (const auto& e : UiActions::entries())
            if (e.method == method)
                if (Component* as = e.match(c)) {
                    e.invoke(*as, arg);
                    return;
                }
    }
    Log::Error("Interface event: '" + object->path() + "' has no method '" + (component.empty() ? "" : component + ".") + method +
               "' that scene data can call");
}

namespace detail {

void readPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldReader& r) {
    // A value that is not a list leaves the existing listeners untouched.
    if (!j.is_array()) return r.error("expected a list of listeners");
    out.clear();
    out.reserve(j.size());
    for (const auto& item : j) {
        if (!item.is_object() || !item.contains("method") || !item["method"].is_string()) {
            r.error("a listener needs a \"method\"");
            continue;
        }
        out.emplace_back();
        // The callbacks below find their record by list and index, so the list must stay in place
        // and keep its order until they have run.
        size_t index = out.size() - 1;
        PersistentCall& call = out.back();
        call.method = item["method"].get<std::string>();
        if (auto it = item.find("component"); it != item.end() && it->is_string()) call.component = it->get<std::string>();
        if (auto it = item.find("argument"); it != item.end()) {
            // Set even for null, which passes an empty object reference instead of the event's own
            // value.
            call.hasArgument = true;
            // Integers are tested before numbers in general, since is_number accepts both: 2 is
            // stored as an int and 2.5 as a float.
            if (it->is_boolean()) call.argument = it->get<bool>();
            else if (it->is_number_integer()) call.argument = it->get<int>();
            else if (it->is_number()) call.argument = it->get<float>();
            else if (it->is_string()) call.argument = it->get<std::string>();
            else if (it->is_null()) call.argument = Ref<GameObject>();
            else if (it->is_object() && it->contains("object")) {
                call.argument = Ref<GameObject>();
                std::vector<PersistentCall>* list = &out;
                readObjectRef((*it)["object"], r, [list, index](GameObject* o) { (*list)[index].argument = Ref<GameObject>(o); });
            } else {
                r.error("a listener's argument must be a bool, a number, a text or {\"object\": path}");
            }
        }
        std::vector<PersistentCall>* list = &out;
        if (auto it = item.find("target"); it != item.end())
            readObjectRef(*it, r, [list, index](GameObject* o) { (*list)[index].target = o; });
        else
            r.error("a listener needs a \"target\" object");
    }
}

void remapPersistentCalls(std::vector<PersistentCall>& calls, const RefRemap& map) {
    for (auto& c : calls) {
        // Only objects found in the map are replaced. A button aimed at a child of its own
        // template moves to the copied child, while a target outside the template stays shared.
        if (GameObject* t = c.target.get())
            if (Object* copy = map.find(t)) c.target = static_cast<GameObject*>(copy);
        if (auto* ref = std::get_if<Ref<GameObject>>(&c.argument))
            if (GameObject* t = ref->get())
                if (Object* copy = map.find(t)) *ref = static_cast<GameObject*>(copy);
    }
}

}  // namespace detail
}  // namespace engine
