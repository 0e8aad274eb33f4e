#include "engine/ui/RawImage.h"

#include "engine/render/DrawList.h"

namespace engine {

void RawImage::draw(DrawList& list, const UiDrawContext& context) {
    Rect local;
    Affine2D m;
    Color tint;
    if (!drawArea(context, local, m, tint)) return;
    const Texture* shown = texture && texture->width() > 0 ? texture.get() : Texture::white().get();
    Vector2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.xMax(), local.y}), m.apply({local.xMax(), local.yMax()}),
                          m.apply({local.x, local.yMax()})};
    // Pixel rows run from the top of the texture, local y from the bottom.
    Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.quad(shown, corners, uv, tint);
}

}  // namespace engine
