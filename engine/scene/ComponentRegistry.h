#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class FieldReader;
class RefRemap;

// One field of a component as scene data sees it: read from JSON, copied when a template is
// instantiated, and re-pointed at the copy when it references an object of the copied tree.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const RefRemap&)> remap;  // empty for plain values
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;  // lower runs first each frame; ties go by creation order
    std::function<std::unique_ptr<Component>()> create;  // none when T has no default constructor
    std::vector<FieldInfo> fields;
};

template <class T>
class FieldList;

// Component types by name. A component declares its scene-set fields once:
//   static void Fields(engine::FieldList<Spinner>& f) { f("speed", &Spinner::speed); }
// and optionally its place in the frame: static constexpr int kExecutionOrder = -10;
// Types used without registering get an entry of their own on first use (name from the type).
class ComponentRegistry {
public:
    template <class T>
    static const ComponentType& Register(std::string name);
    template <class T>
    static const ComponentType& typeOf();
    static const ComponentType* find(std::string_view name);

private:
    static ComponentType& entry(std::type_index type, bool& created);
    static void index(ComponentType& type);
};

std::string readableTypeName(const std::type_info& type);

}  // namespace engine

#include "engine/scene/FieldCodec.h"

namespace engine {

template <class T>
class FieldList {
public:
    explicit FieldList(ComponentType& type) : type_(type) {}

    template <class V>
    FieldList& operator()(std::string name, V T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        std::string fieldName = info.name;
        info.read = [member, fieldName](Component& c, const nlohmann::json& value, FieldReader& reader) {
            FieldCodec<V>::read(value, static_cast<T&>(c).*member, reader.at(fieldName));
        };
        info.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        if constexpr (FieldCodec<V>::kHasRefs) {
            info.remap = [member](Component& c, const RefRemap& map) {
                FieldCodec<V>::remap(static_cast<T&>(c).*member, map);
            };
        }
        type_.fields.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type_;
};

template <class T>
const ComponentType& ComponentRegistry::typeOf() {
    static ComponentType* cached = nullptr;
    if (cached) return *cached;
    bool created = false;
    ComponentType& type = entry(typeid(T), created);
    if (created) {
        type.name = readableTypeName(typeid(T));
        if constexpr (requires { T::kExecutionOrder; }) type.executionOrder = T::kExecutionOrder;
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (requires(FieldList<T>& f) { T::Fields(f); }) {
            FieldList<T> list(type);
            T::Fields(list);
        }
        index(type);
    }
    cached = &type;
    return type;
}

template <class T>
const ComponentType& ComponentRegistry::Register(std::string name) {
    auto& type = const_cast<ComponentType&>(typeOf<T>());
    if (type.name != name) {
        type.name = std::move(name);
        index(type);
    }
    return type;
}

}  // namespace engine
