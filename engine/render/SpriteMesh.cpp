/*
 * Builds textured quads for sprites and hands them to a DrawList. Each drawing function pairs
 * texture coordinates for a rectangle of sprite pixels with a local rectangle mapped through
 * toScreen, and adds one quad, or up to nine when sliced. Positions and coordinates must keep the
 * same corner order, or the picture turns. Pixel rows count down from the top while local y counts
 * up.
 */
#include "engine/render/SpriteMesh.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::spritemesh {
namespace {

// A missing or zero-width texture is replaced by the white one; uvCorners makes the same test and
// then covers the whole of it.
const Texture* textureOf(const Sprite* s) {
    return s && s->texture && s->texture->width() > 0 ? s->texture.get() : Texture::white().get();
}

void emit(DrawList& list, const Texture* texture, Rect local, const Affine2D& m, const Vector2 uv[4], Color tint) {
    Vector2 corners[4] = {m.apply({local.x, local.y}), m.apply({local.xMax(), local.y}), m.apply({local.xMax(), local.yMax()}),
                          m.apply({local.x, local.yMax()})};
    list.quad(texture, corners, uv, tint);
}

}  // namespace

void uvCorners(const Sprite* sprite, Rect pixels, bool flipX, bool flipY, Vector2 out[4]) {
    float tw = 1, th = 1;
    if (sprite && sprite->texture && sprite->texture->width() > 0) {
        tw = float(sprite->texture->width());
        th = float(sprite->texture->height());
    } else {
        pixels = Rect(0, 0, 1, 1);
    }
    float u0 = pixels.x / tw, u1 = pixels.xMax() / tw;
    // The larger pixel row is the lower edge: in a texture 100 high, a rectangle at y 20 with
    // height 30 gives vTop 0.2 and vBottom 0.5.
    float vTop = pixels.y / th, vBottom = pixels.yMax() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    out[0] = {u0, vBottom};
    out[1] = {u1, vBottom};
    out[2] = {u1, vTop};
    out[3] = {u0, vTop};
}

void simple(DrawList& list, const Sprite* sprite, Rect local, const Affine2D& toScreen, Color tint, bool flipX, bool flipY) {
    Vector2 uv[4];
    uvCorners(sprite, sprite ? sprite->rect : Rect(), flipX, flipY, uv);
    emit(list, textureOf(sprite), local, toScreen, uv, tint);
}

void part(DrawList& list, const Sprite* sprite, Rect pixels, Rect local, const Affine2D& toScreen, Color tint) {
    Vector2 uv[4];
    uvCorners(sprite, pixels, false, false, uv);
    emit(list, textureOf(sprite), local, toScreen, uv, tint);
}

void sliced(DrawList& list, const Sprite& sprite, Rect local, float unitsPerPixel, const Affine2D& toScreen, Color tint,
            bool flipX, bool flipY) {
    if (!sprite.border.any()) return simple(list, &sprite, local, toScreen, tint, flipX, flipY);
    const SpriteBorder& bp = sprite.border;
    float l = bp.left * unitsPerPixel, r = bp.right * unitsPerPixel;
    float b = bp.bottom * unitsPerPixel, t = bp.top * unitsPerPixel;
    // Borders too wide for the rectangle shrink in proportion: 20 and 20 in a width of 30 scale by
    // 0.75 to 15 and 15, leaving the middle column empty. The test above zero keeps the division
    // from a zero sum.
    if (l + r > local.width && l + r > 0) {
        float k = local.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > local.height && b + t > 0) {
        float k = local.height / (b + t);
        b *= k;
        t *= k;
    }
    // A flip mirrors the border sizes here and the pixel columns below; doing only one would
    // stretch the left border over the right one's width.
    if (flipX) std::swap(l, r);
    if (flipY) std::swap(b, t);
    // Columns and rows in local units (left to right, bottom to top) and in sprite pixels
    // (pixel rows run from the top).
    float xs[4] = {local.x, local.x + l, local.xMax() - r, local.xMax()};
    float ys[4] = {local.y, local.y + b, local.yMax() - t, local.yMax()};
    const Rect& pr = sprite.rect;
    float px[4] = {pr.x, pr.x + bp.left, pr.xMax() - bp.right, pr.xMax()};
    float py[4] = {pr.yMax(), pr.yMax() - bp.bottom, pr.y + bp.top, pr.y};
    if (flipX) std::reverse(px, px + 4);
    if (flipY) std::reverse(py, py + 4);
    float tw = float(std::max(1, sprite.texture ? sprite.texture->width() : 1));
    float th = float(std::max(1, sprite.texture ? sprite.texture->height() : 1));
    const Texture* texture = textureOf(&sprite);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell = Rect::fromMinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            // Zero borders and a squeezed-out middle give empty cells, which add no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            Vector2 uv[4] = {{px[col] / tw, py[row] / th},
                             {px[col + 1] / tw, py[row] / th},
                             {px[col + 1] / tw, py[row + 1] / th},
                             {px[col] / tw, py[row + 1] / th}};
            emit(list, texture, cell, toScreen, uv, tint);
        }
}

}  // namespace engine::spritemesh
