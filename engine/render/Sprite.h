#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetField.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// Edges of a nine-sliced sprite in pixels: the parts that keep their size when it stretches.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A region of a texture drawn as one picture: its pixel rectangle (from the texture's top
// left), its pivot (0..1 from the lower left: the point that sits on the object's position),
// how many pixels make one world unit, and its nine-slice borders.
// Resource paths: "ui/panel" is the whole of ui/panel.png (settings from ui/panel.json beside
// it, when there is one); "ui/atlas/button" is the frame "button" of the sheet ui/atlas.png
// described by ui/atlas.json.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;

    // Size in world units.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    // A whole image or a frame of a sheet by resource path (see above); none, logged, when
    // neither exists.
    static std::shared_ptr<Sprite> Find(std::string_view path);
};

void registerSpriteLoaders();

// A sprite field in scene data is a resource path, whole image or sheet frame.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static constexpr bool kHasRefs = false;
    static void read(const nlohmann::json& j, std::shared_ptr<Sprite>& out, FieldReader& r) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return r.error("expected a sprite path");
        out = Sprite::Find(j.get<std::string>());
        if (!out) r.error("sprite '" + j.get<std::string>() + "' not found");
    }
};

}  // namespace engine
