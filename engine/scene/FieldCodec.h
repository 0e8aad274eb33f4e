#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;

// How a field type reads from scene data. Specialise it for a new field type; a type without a
// codec does not compile as a field. A value of the wrong kind is an error line and leaves the
// field at its default.
template <class V, class Enable = void>
struct FieldCodec;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, V& out, FieldReader& r) {
        if (!j.is_number()) return r.error("expected a number");
        // A whole-number field given a number it cannot hold would be converted out of range
        // (undefined for a fraction, wrapped for an integer): refused like a wrong kind.
        if constexpr (std::is_integral_v<V>) {
            if (!fits(j)) return r.error("a number out of range");
        }
        out = j.get<V>();
    }

private:
    static bool fits(const nlohmann::json& j) {
        using Limits = std::numeric_limits<V>;
        if (j.is_number_float()) {
            const double d = j.get<double>();
            return d > double(Limits::min()) - 1 && d < double(Limits::max()) + 1;
        }
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(Limits::max());
        const int64_t v = j.get<int64_t>();
        if constexpr (std::is_signed_v<V>) return v >= int64_t(Limits::min()) && v <= int64_t(Limits::max());
        else return v >= 0 && uint64_t(v) <= uint64_t(Limits::max());
    }
};

template <>
struct FieldCodec<bool> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, bool& out, FieldReader& r) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int64_t>() != 0;
        else r.error("expected true or false");
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, V& out, FieldReader& r) {
        if (!j.is_number_integer()) return r.error("expected an integer for an enumeration");
        out = static_cast<V>(j.get<std::underlying_type_t<V>>());
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, std::string& out, FieldReader& r) {
        if (!j.is_string()) return r.error("expected a text");
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vector2> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, Vector2& out, FieldReader& r);
};

template <>
struct FieldCodec<Vector3> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, Vector3& out, FieldReader& r);
};

template <>
struct FieldCodec<Color> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, Color& out, FieldReader& r);
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr bool kHasRefs = FieldCodec<V>::kHasRefs;
    static void read(const nlohmann::json& j, std::vector<V>& out, FieldReader& r) {
        if (!j.is_array()) return r.error("expected a list");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<V>::read(j[i], out[i], r);
    }
    static void remap(std::vector<V>& values, const RefRemap& map)
        requires(FieldCodec<V>::kHasRefs)
    {
        for (auto& v : values) FieldCodec<V>::remap(v, map);
    }
};

namespace detail {
// Reads a reference: null, "Path/To/Object" in the same document, or {"prefab": "res/path"}.
void readObjectRef(const nlohmann::json& j, FieldReader& r, std::function<void(GameObject*)> assign);
Component* firstComponentOf(GameObject* object, bool (*matches)(Component*));
}  // namespace detail

// A reference to an object (by document path or prefab) or to a component (the first of that
// type on the referenced object).
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static void read(const nlohmann::json& j, Ref<T>& out, FieldReader& r) {
        out = nullptr;
        Ref<T>* slot = &out;
        std::string context = r.context();
        detail::readObjectRef(j, r, [slot, context](GameObject* object) {
            if (!object) return;
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = object;
            } else {
                Component* c = detail::firstComponentOf(object, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
                if (!c) {
                    FieldReader::reportMissingComponent(context, object);
                    return;
                }
                *slot = dynamic_cast<T*>(c);
            }
        });
    }
    static void remap(Ref<T>& ref, const RefRemap& map) {
        if (T* target = ref.get())
            if (Object* copy = map.find(target)) ref = static_cast<T*>(copy);
    }
};

}  // namespace engine
