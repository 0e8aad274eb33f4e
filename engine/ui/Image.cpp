/*
 * Turns an image's settings into draw list geometry. draw gets the rectangle, placement and tint
 * from drawArea, then takes one path: nine-slice, partial fill or plain sprite, with radial fills
 * handed to drawRadial. The linear fills cut the local rectangle and the sprite's pixel rectangle
 * by the same share, so the picture is revealed rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    float k = 100.0f / sprite->pixelsPerUnit;
    rt->sizeDelta = {sprite->rect.width * k, sprite->rect.height * k};
    // sizeDelta is added to the anchors' span, so the anchors must coincide for it to be the whole
    // size.
    rt->anchorMax = rt->anchorMin;
}

void Image::draw(DrawList& list, const UiDrawContext& context) {
    Rect local;
    Affine2D m;
    Color tint;
    if (!drawArea(context, local, m, tint)) return;
    RectTransform* rt = rectTransform();
    const Sprite* s = sprite.get();

    if (type == ImageType::Sliced && s) {
        float unitsPerPixel = context.referencePixelsPerUnit / s->pixelsPerUnit / std::max(0.01f, pixelsPerUnitMultiplier);
        spritemesh::sliced(list, *s, local, unitsPerPixel, m, tint);
        return;
    }
    if (type == ImageType::Filled) {
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) return drawRadial(list, local, m, tint);
        Rect pixels = s ? s->rect : Rect(0, 0, 1, 1);
        if (fillMethod == FillMethod::Horizontal) {
            float w = local.width * amount, pw = pixels.width * amount;
            if (fillOrigin == 1) {
                // From the right, both rectangles shift: at 0.25 of a 200-unit width, w is 50 and
                // x moves by 150.
                local.x = local.xMax() - w;
                pixels.x = pixels.xMax() - pw;
            }
            local.width = w;
            pixels.width = pw;
        } else {
            float h = local.height * amount, ph = pixels.height * amount;
            // Pixel rows run from the top, local y from the bottom.
            if (fillOrigin == 1) local.y = local.yMax() - h;
            else pixels.y = pixels.yMax() - ph;
            local.height = h;
            pixels.height = ph;
        }
        spritemesh::part(list, s, pixels, local, m, tint);
        return;
    }
    // Sliced and filled sprites have returned by now. A 2:1 sprite in a 300 by 100 rectangle is
    // drawn 200 wide, and a centred pivot leaves 50 of the spare 100 on each side.
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0) {
        float aspect = s->rect.width / s->rect.height;
        if (local.width / local.height > aspect) {
            float w = local.height * aspect;
            local.x += (local.width - w) * rt->pivot.x;
            local.width = w;
        } else {
            float h = local.width / aspect;
            local.y += (local.height - h) * rt->pivot.y;
            local.height = h;
        }
    }
    spritemesh::simple(list, s, local, m, tint);
}

void Image::drawRadial(DrawList& list, Rect local, const Affine2D& m, Color tint) const {
    // A fan from the centre through the rectangle's outline, sweeping fillAmount of a turn from
    // the origin side.
    constexpr float kPi = std::numbers::pi_v<float>;
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    Vector2 c = local.center();
    float hx = local.width / 2, hy = local.height / 2;
    float start = fillOrigin == 1 ? 0 : fillOrigin == 2 ? kPi / 2 : fillOrigin == 3 ? kPi : -kPi / 2;
    float dir = fillClockwise ? -1.0f : 1.0f;
    auto outline = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        // Distance along the ray to the nearer of the vertical and horizontal sides; a near-zero
        // component does not reach its side, so it gets a huge distance.
        float t = std::min(std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e30f, std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e30f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    Vector2 points[16];
    int n = 0;
    points[n++] = c;
    points[n++] = outline(start);
    float sweep = amount * 2 * kPi;
    // The corners the sweep passes, in order.
    float corner[4] = {std::atan2(hy, hx), std::atan2(hy, -hx), std::atan2(-hy, -hx), std::atan2(-hy, hx)};
    float passed[4];
    int count = 0;
    for (float a : corner) {
        // How far along the sweep the corner lies, from 0 up to 2 pi; adding 4 pi keeps fmod's
        // argument positive. In a square, starting at the bottom and going clockwise, the lower
        // left corner (-3/4 pi) gives pi/4.
        float rel = std::fmod((a - start) * dir + 4 * kPi, 2 * kPi);
        if (rel > 0 && rel < sweep) passed[count++] = rel;
    }
    for (int i = 1; i < count; ++i)  // at most four: a plain insertion sort
        for (int j = i; j > 0 && passed[j - 1] > passed[j]; --j) std::swap(passed[j - 1], passed[j]);
    // Without these points the fan's edge would cut straight across the corners. At most seven
    // points result: centre, start, four corners and end.
    for (int i = 0; i < count; ++i) points[n++] = outline(start + dir * passed[i]);
    points[n++] = outline(start + dir * sweep);

    const Sprite* s = sprite.get();
    Rect pixels = s ? s->rect : Rect(0, 0, 1, 1);
    float tw = s && s->texture && s->texture->width() > 0 ? float(s->texture->width()) : 1;
    float th = s && s->texture && s->texture->height() > 0 ? float(s->texture->height()) : 1;
    Vector2 screen[16], uv[16];
    for (int i = 0; i < n; ++i) {
        float fx = (points[i].x - local.x) / local.width, fy = (points[i].y - local.y) / local.height;
        uv[i] = {(pixels.x + fx * pixels.width) / tw, (pixels.y + (1 - fy) * pixels.height) / th};
        screen[i] = m.apply(points[i]);
    }
    // The white texture lets a missing or empty texture draw as plain tint.
    const Texture* texture = s && s->texture && s->texture->width() > 0 ? s->texture.get() : Texture::white().get();
    list.fan(texture, screen, uv, n, tint);
}

}  // namespace engine
