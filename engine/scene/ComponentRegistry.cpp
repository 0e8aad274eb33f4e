/*
 * Holds the process-wide table of component types, found by C++ type or by name. The templates in
 * the header get an entry, fill it in and then index it under its name.
 */
#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <unordered_map>

namespace engine {
namespace {

struct Registry {
    // Both maps point into this deque, which does not move its elements when it grows at the end.
    std::deque<ComponentType> types;  // stable addresses
    std::unordered_map<std::type_index, ComponentType*> byType;
    std::map<std::string, ComponentType*, std::less<>> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

ComponentType& ComponentRegistry::entry(std::type_index type, bool& created) {
    auto& r = registry();
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        created = false;
        return *it->second;
    }
    created = true;
    ComponentType& t = r.types.emplace_back();
    t.type = type;
    r.byType[type] = &t;
    return t;
}

void ComponentRegistry::index(ComponentType& type) {
    auto& names = registry().byName;
    // Drops the type's earlier name first, so after a rename the old one no longer finds it.
    std::erase_if(names, [&](auto& entry) { return entry.second == &type; });
    names[type.name] = &type;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto& names = registry().byName;
    auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
}

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The short name reads better in log lines: "game::GameController" -> "GameController".
    if (auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
