/*
 * Turns JSON values into vectors, colours and object references, and builds the log lines that say
 * where a bad value stood. The vector and colour codecs assign the field only once the whole value
 * has been accepted, so a refused value leaves it as it was. A prefab reference is looked up and
 * assigned at once, while an object path is handed to a hook, since its object may not exist yet.
 */
#include "engine/scene/FieldReader.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string FieldReader::context() const {
    // For example "a.json: object 'Hall/Gate': Door.target"; an empty component type or field is
    // left out with its separator.
    std::string out = file_ + ": object '" + objectPath_ + "'";
    if (!componentType_.empty()) out += ": " + componentType_;
    if (!field_.empty()) out += "." + field_;
    return out;
}

void FieldReader::error(std::string_view message) const { Log::Error(context() + ": " + std::string(message)); }

void FieldReader::deferObject(std::string path, std::function<void(GameObject*)> assign) {
    if (!hooks_ || !hooks_->deferObject) return error("object references are not available here");
    // The context is taken as text now, because at() may have moved this reader to another field
    // by the time the path is resolved.
    hooks_->deferObject(std::move(path), std::move(assign), context());
}

GameObject* FieldReader::prefab(std::string_view path) const {
    return hooks_ && hooks_->prefab ? hooks_->prefab(path) : nullptr;
}

void FieldReader::reportMissingComponent(const std::string& context, GameObject* object) {
    Log::Error(context + ": object '" + object->path() + "' has no component of the referenced type");
}

namespace {

// Entries the data does not mention keep what the caller put in out, so an object may name just
// some keys, and an empty one changes nothing. out may be partly written when this returns false,
// so callers pass a scratch array with room for maxCount floats.
bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, const char* names) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < maxCount; ++i) {
            std::string key(1, names[i]);
            if (auto it = j.find(key); it != j.end()) {
                if (!it->is_number()) return false;
                out[i] = it->get<float>();
            }
        }
        return true;
    }
    return false;
}

}  // namespace

void FieldCodec<Vector2>::read(const nlohmann::json& j, Vector2& out, FieldReader& r) {
    float v[2] = {out.x, out.y};
    if (!readFloats(j, v, 2, 2, "xy")) return r.error("expected [x, y]");
    out = {v[0], v[1]};
}

void FieldCodec<Vector3>::read(const nlohmann::json& j, Vector3& out, FieldReader& r) {
    // Seeded from the old value: [1, 2] over (0, 0, 5) gives (1, 2, 5).
    float v[3] = {out.x, out.y, out.z};
    if (!readFloats(j, v, 2, 3, "xyz")) return r.error("expected [x, y, z]");
    out = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        if (auto c = Color::parseHtml(j.get<std::string>())) out = *c;
        else r.error("expected an HTML colour such as \"#FF8800\"");
        return;
    }
    // Alpha starts at 1, not at the old value, so three numbers give an opaque colour.
    float v[4] = {out.r, out.g, out.b, 1};
    if (!j.is_array() || !readFloats(j, v, 3, 4, "rgba")) return r.error("expected [r, g, b, a] or \"#RRGGBB\"");
    out = {v[0], v[1], v[2], v[3]};
}

namespace detail {

void readObjectRef(const nlohmann::json& j, FieldReader& r, std::function<void(GameObject*)> assign) {
    // The Ref codec has already cleared the field, so null needs no call to assign.
    if (j.is_null()) return;
    if (j.is_string()) return r.deferObject(j.get<std::string>(), std::move(assign));
    if (j.is_object() && j.contains("prefab") && j["prefab"].is_string()) {
        std::string path = j["prefab"].get<std::string>();
        if (GameObject* root = r.prefab(path)) assign(root);
        else r.error("prefab '" + path + "' not found");
        return;
    }
    r.error("expected null, an object path, or {\"prefab\": path}");
}

Component* firstComponentOf(GameObject* object, bool (*matches)(Component*)) {
    for (size_t i = 0; i < object->componentCount(); ++i)
        if (Component* c = object->component(i); c && !c->isDestroyed() && matches(c)) return c;
    return nullptr;
}

}  // namespace detail
}  // namespace engine
