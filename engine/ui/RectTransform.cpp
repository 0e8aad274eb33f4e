/*
 * Works out a rectangle from its parent's and writes the result to the object's Transform, which
 * the screen conversions then read. layoutIn needs the parent's rectangle already up to date. The
 * public fields are inputs and rect_ is the outcome of the last layout, so a changed field shows
 * in rect_ only after the next one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Vector2 lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Vector2(sizeDelta.x * pivot.x, sizeDelta.y * pivot.y); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2(sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y));
}

void RectTransform::setOffsetMin(Vector2 v) {
    // The opposite corner must stay put. With size 100, pivot 0.5 and offsetMin -50, setting -30
    // gives size 80 and moves the pivot by 10, so offsetMax is still 50.
    Vector2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vector2(delta.x * (1 - pivot.x), delta.y * (1 - pivot.y));
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += Vector2(delta.x * pivot.x, delta.y * pivot.y);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The parent's span between the anchors, as of the last layout.
    float span = (axis == 0 ? rect_.width - sizeDelta.x : rect_.height - sizeDelta.y);
    // For a rect_ 300 wide with sizeDelta -20 the span is 320, so asking for 200 stores -120.
    if (axis == 0) sizeDelta.x = size - span;
    else sizeDelta.y = size - span;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::layoutIn(const Rect& parent) {
    Transform& t = transform();
    // Compared before anchorReference_ is replaced: the move was made against the old reference,
    // and it overrides any anchoredPosition set since.
    Vector3 local = t.localPosition();
    // Someone moved the transform since the last layout (a tween, game code): that move is a
    // new anchored position.
    if (placed_ && (local.x != lastPlaced_.x || local.y != lastPlaced_.y))
        anchoredPosition = Vector2(local.x, local.y) - anchorReference_;

    Vector2 lo = parent.min() + Vector2(parent.width * anchorMin.x, parent.height * anchorMin.y);
    Vector2 hi = parent.min() + Vector2(parent.width * anchorMax.x, parent.height * anchorMax.y);
    Vector2 size = hi - lo + sizeDelta;
    anchorReference_ = lerp(lo, hi, pivot);
    Vector2 at = anchorReference_ + anchoredPosition;
    rect_ = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    t.setLocalPosition({at.x, at.y, local.z});
    lastPlaced_ = at;
    placed_ = true;
}

void RectTransform::layoutAsCanvas(Vector2 screenSize, float scale) {
    scale = scale > 0 ? scale : 1;
    Vector2 size = screenSize / scale;
    pivot = {0.5f, 0.5f};
    anchorMin = anchorMax = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = size;
    rect_ = Rect(-size.x / 2, -size.y / 2, size.x, size.y);
    Transform& t = transform();
    // At scale 2, a 1920 by 1080 screen is 960 by 540 units centred on pixel (960, 540), so its
    // corners land on the screen's.
    t.setLocalPosition({screenSize.x / 2, screenSize.y / 2, t.localPosition().z});
    t.setLocalScale({scale, scale, 1});
    t.setLocalRotation(0);
    // Keeps a later layoutIn from reading this position as a move.
    placed_ = false;
}

Affine2D RectTransform::localToScreen() const {
    const Transform& t = transform();
    auto p = [&](float x, float y) { return t.transformPoint({x, y, 0}).xy(); };
    return Affine2D::fromPoints(p(0, 0), p(1, 0), p(0, 1));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Transform& t = transform();
    out[0] = t.transformPoint({rect_.x, rect_.y, 0});
    out[1] = t.transformPoint({rect_.xMax(), rect_.y, 0});
    out[2] = t.transformPoint({rect_.xMax(), rect_.yMax(), 0});
    out[3] = t.transformPoint({rect_.x, rect_.yMax(), 0});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    // Rotation can put any corner at an extreme, so all four are compared.
    for (const auto& v : c) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

// Testing in local space follows a rotated control's true outline, unlike screenRect's bounding
// box.
bool RectTransform::containsScreenPoint(Vector2 screen) const { return rect_.contains(screenToLocal(screen)); }

}  // namespace engine
