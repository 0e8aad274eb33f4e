#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/EnumField.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera2D;
class DrawList;

enum class SpriteDrawMode { Simple, Sliced };
IVORAK_ENUM_FIELD(SpriteDrawMode, "Simple", "Sliced")

// Draws a sprite in the world at its object's transform. Sprites draw by sorting layer, then
// order in layer, then farther z first, then the order they were enabled in, and other world
// drawings (WorldDrawable) with them by the same keys. Sliced mode
// stretches a nine-sliced sprite to `size` world units.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};

    static void Fields(FieldList<SpriteRenderer>& f) {
        f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)("flipX", &SpriteRenderer::flipX)(
            "flipY", &SpriteRenderer::flipY)("sortingLayer", &SpriteRenderer::sortingLayer)(
            "sortingOrder", &SpriteRenderer::sortingOrder)("drawMode", &SpriteRenderer::drawMode)("size", &SpriteRenderer::size);
    }

    // The box the sprite covers in world space; a renderer without a sprite has an empty box
    // at its position.
    Bounds bounds() const;
    // The sprite's rectangle in its object's local units.
    Rect localRect() const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer of the loaded scenes, and the order they joined in.
    static const std::vector<SpriteRenderer*>& all() { return live_; }
    uint64_t enableSequence() const { return sequence_; }
    void draw(DrawList& list, const Camera2D& camera) const;

private:
    uint64_t sequence_ = 0;
    static inline std::vector<SpriteRenderer*> live_;
};

}  // namespace engine
