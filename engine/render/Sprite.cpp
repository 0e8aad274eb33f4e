/*
 * Turns resource paths into sprites, either a whole image or a named frame cut from a sheet. A
 * lookup tries the full path as an image first, then takes the last path segment as a frame name.
 * Both ways load through Resources, whose loaders, registered here before the first lookup, fetch
 * the texture and lay the JSON beside the image over default settings. A bad setting is logged and
 * leaves its default in place.
 */
#include "engine/render/Sprite.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteSheet.h"

namespace engine {
namespace {

const std::vector<std::string> kImageExtensions = {"png", "jpg", "jpeg"};

// The JSON beside an image, or an empty object.
nlohmann::json sideFile(const std::filesystem::path& image) {
    auto file = image;
    file.replace_extension(".json");
    std::ifstream in(file, std::ios::binary);
    // Settings are optional, so a missing file is silent; a file that is there but broken is
    // logged and gives the same empty object.
    if (!in) return nlohmann::json::object();
    try {
        auto j = nlohmann::json::parse(in);
        if (j.is_object()) return j;
        Log::Error("Sprite settings '" + file.string() + "' must be a JSON object");
    } catch (const std::exception& e) {
        Log::Error("Sprite settings '" + file.string() + "' are not valid JSON: " + e.what());
    }
    return nlohmann::json::object();
}

// Demands exactly count numbers. It can fail after writing some of out, so callers use out only
// when it returns true.
bool readFloats(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Settings of a sprite from JSON over the defaults it already has; bad values are logged.
void readSettings(const nlohmann::json& j, Sprite& s, const std::string& context) {
    // Each setting is checked on its own, and an absent one leaves the value s already has, which
    // is how a frame inherits from its sheet.
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        if (it->is_number() && it->get<float>() > 0) s.pixelsPerUnit = it->get<float>();
        else Log::Error(context + ": pixelsPerUnit must be a positive number");
    }
    if (auto it = j.find("pivot"); it != j.end()) {
        float v[2];
        if (readFloats(*it, v, 2)) s.pivot = {v[0], v[1]};
        else Log::Error(context + ": pivot must be [x, y]");
    }
    if (auto it = j.find("border"); it != j.end()) {
        float v[4];
        // readFloats comes first because v is uninitialised until it succeeds.
        if (readFloats(*it, v, 4) && v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0) s.border = {v[0], v[1], v[2], v[3]};
        else Log::Error(context + ": border must be [left, bottom, right, top] in pixels");
    }
}

// Keeps a rectangle inside its texture so a bad sheet can never read past the pixels.
bool fits(const Rect& r, const Texture& t) {
    // Touching the far edge is allowed: in an image 64 pixels wide, x 48 with width 16 ends at 64
    // and passes, while width 17 does not.
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.xMax() <= float(t.width()) &&
           r.yMax() <= float(t.height());
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // A zero or negative scale becomes 100, because Sprite::size divides by it.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view path) {
    if (Resources::exists(path, kImageExtensions)) return Resources::Load<Sprite>(path);
    auto slash = path.rfind('/');
    if (slash != std::string_view::npos && Resources::exists(path.substr(0, slash), kImageExtensions)) {
        if (auto sheet = Resources::Load<SpriteSheet>(path.substr(0, slash))) {
            if (auto frame = sheet->find(path.substr(slash + 1))) return frame;
            Log::Warning("Sprite: the sheet '" + std::string(path.substr(0, slash)) + "' has no frame '" +
                         std::string(path.substr(slash + 1)) + "'");
            // The sheet was found, so only the missing frame is reported; a sheet that fails to
            // load falls through to the general warning.
            return nullptr;
        }
    }
    Log::Warning("Sprite: nothing at '" + std::string(path) + "'");
    return nullptr;
}

std::shared_ptr<Sprite> SpriteSheet::find(std::string_view name) const {
    // A linear search in list order, so of two frames with the same name the first wins.
    for (const auto& f : frames)
        if (f->name == name) return f;
    return nullptr;
}

void registerSpriteLoaders() {
    registerTextureLoader();
    Resources::RegisterLoader<Sprite>(kImageExtensions, [](const std::filesystem::path& file, std::string_view path) {
        auto texture = Resources::Load<Texture>(path);
        if (!texture) return std::shared_ptr<Sprite>();
        auto s = Sprite::Create(texture, Rect(0, 0, float(texture->width()), float(texture->height())));
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
        // name.
        s->name = std::string(path.substr(path.rfind('/') + 1));
        readSettings(sideFile(file), *s, file.string());
        return s;
    });
    Resources::RegisterLoader<SpriteSheet>(kImageExtensions, [](const std::filesystem::path& file, std::string_view path) {
        auto texture = Resources::Load<Texture>(path);
        if (!texture) return std::shared_ptr<SpriteSheet>();
        auto json = sideFile(file);
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->texture = texture;
        Sprite defaults;
        readSettings(json, defaults, file.string());
        auto frames = json.find("frames");
        if (frames == json.end() || !frames->is_array()) {
            Log::Error("Sprite sheet '" + file.string() + "': its JSON needs a \"frames\" list");
            return sheet;
        }
        for (const auto& f : *frames) {
            std::string name = f.is_object() && f.contains("name") && f["name"].is_string() ? f["name"].get<std::string>() : "";
            std::string context = file.string() + ": frame '" + name + "'";
            float r[4];
            // An entry that is not an object gets an empty name, and the test for that stops
            // before f is asked for "rect".
            if (name.empty() || !f.contains("rect") || !readFloats(f["rect"], r, 4)) {
                Log::Error(context + ": a frame needs a \"name\" and a \"rect\" [x, y, w, h]");
                continue;
            }
            auto s = Sprite::Create(texture, Rect(r[0], r[1], r[2], r[3]), defaults.pivot, defaults.pixelsPerUnit, defaults.border);
            s->name = name;
            if (!fits(s->rect, *texture)) {
                Log::Error(context + ": the rectangle lies outside the image");
                continue;
            }
            // Applied last, so the frame's own values win over the sheet's, and a rejected frame
            // logs no settings errors.
            readSettings(f, *s, context);
            sheet->frames.push_back(std::move(s));
        }
        return sheet;
    });
}

}  // namespace engine
