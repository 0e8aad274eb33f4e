/*
 * Keeps a shared list of enabled sprite renderers and draws each sprite as one quad or as nine
 * slices. Enabling adds a renderer to the list and disabling removes it, so the raw pointers there
 * depend on OnDisable running before the object goes. The bounds and the drawing both start from
 * localRect, so the box and the picture agree.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    sequence_ = WorldDrawable::nextEnableSequence();
    live_.push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(live_, this); }

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    Vector2 full = drawMode == SpriteDrawMode::Sliced ? size : sprite->size();
    // Puts the pivot at the local origin: a 2 by 1 sprite with pivot (0.5, 0) spans x -1 to 1 and
    // y 0 to 1.
    return {-sprite->pivot.x * full.x, -sprite->pivot.y * full.y, full.x, full.y};
}

Bounds SpriteRenderer::bounds() const {
    const Transform& t = gameObject()->transform();
    Rect r = localRect();
    Vector3 corners[4] = {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.xMax(), r.y, 0}),
                          t.transformPoint({r.xMax(), r.yMax(), 0}), t.transformPoint({r.x, r.yMax(), 0})};
    Vector3 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::draw(DrawList& list, const Camera2D& camera) const {
    if (!sprite || color.a <= 0) return;
    const Transform& t = gameObject()->transform();
    auto screen = [&](float x, float y) { return camera.WorldToScreenPoint(t.transformPoint({x, y, 0})).xy(); };
    // Three projected points fix the whole affine map: the origin and the ends of the two unit
    // axes.
    Affine2D m = Affine2D::fromPoints(screen(0, 0), screen(1, 0), screen(0, 1));
    Rect r = localRect();
    if (drawMode == SpriteDrawMode::Sliced)
        spritemesh::sliced(list, *sprite, r, 1.0f / sprite->pixelsPerUnit, m, color, flipX, flipY);
    else
        spritemesh::simple(list, sprite.get(), r, m, color, flipX, flipY);
}

}  // namespace engine
