/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia and spring. Each of these
 * works out an anchored position, corrects it with offsetFor as the movement type asks, and hands
 * it to setContentPosition, which writes it and raises onValueChanged. While a drag lasts,
 * LateUpdate measures the content's speed; after release it uses that velocity to glide or to feed
 * the spring. Rectangles are computed afresh from the transform's fields, so steps within one
 * frame see each other's moves.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Damps an overshoot so that it grows ever more slowly and stays below the view size. In a view of
// 200, an overshoot of 100 shows as about 43 and one of 400 as about 105. The sign is kept.
float rubber(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

float component(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setComponent(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::viewRect() const {
    RectTransform* v = view();
    return v ? v->rect() : Rect();
}

// For a viewport spanning y -200..0 and content 1000 high with anchors and pivot at the top, an
// anchored y of 300 puts the pivot at 300 and the rectangle at -700..300.
Rect ScrollRect::contentRect() const {
    RectTransform* c = content.get();
    if (!c) return {};
    // Worked out from the fields, not the last layout, so a move this frame counts at once.
    Rect parent = viewRect();
    Vector2 lo = parent.min() + Vector2(parent.width * c->anchorMin.x, parent.height * c->anchorMin.y);
    Vector2 hi = parent.min() + Vector2(parent.width * c->anchorMax.x, parent.height * c->anchorMax.y);
    Vector2 size = hi - lo + c->sizeDelta;
    Vector2 pivotAt = lo + Vector2((hi.x - lo.x) * c->pivot.x, (hi.y - lo.y) * c->pivot.y) + c->anchoredPosition;
    return {pivotAt.x - size.x * c->pivot.x, pivotAt.y - size.y * c->pivot.y, size.x, size.y};
}

// Returns the correction to add to the given position to bring it back in bounds, zero on an axis
// that is off or already within them.
Vector2 ScrollRect::offsetFor(Vector2 anchoredPosition) const {
    RectTransform* c = content.get();
    if (!c) return {};
    // The position is swapped in just long enough for contentRect to read it, then restored, so
    // nothing moves and no event is raised.
    Vector2 saved = c->anchoredPosition;
    c->anchoredPosition = anchoredPosition;
    Rect cr = contentRect();
    c->anchoredPosition = saved;
    Rect vr = viewRect();
    Vector2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        float cMin = component(cr.min(), axis), cMax = component(cr.max(), axis);
        float vMin = component(vr.min(), axis), vMax = component(vr.max(), axis);
        float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0) {
            // Content smaller than the view rests where its pivot puts it.
            float p = component(c->pivot, axis);
            // Widens the content to the view's size around its pivot. Content 60 high in a view of
            // 200 with pivot 1 gets all 140 added below, so its top is held to the top of the
            // view.
            cMin -= excess * p;
            cMax += excess * (1 - p);
        }
        if (cMin > vMin) setComponent(offset, axis, vMin - cMin);
        else if (cMax < vMax) setComponent(offset, axis, vMax - cMax);
    }
    return offset;
}

// Goes outside 0..1 while the content is out of bounds, and is 0 on an axis with no room to
// scroll. Content at -700..300 behind a view at -200..0 has 800 of room and gives 500 / 800 =
// 0.625.
Vector2 ScrollRect::normalizedPosition() const {
    Rect cr = contentRect(), vr = viewRect();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float room = component(cr.size(), axis) - component(vr.size(), axis);
        float t = room > 0 ? (component(vr.min(), axis) - component(cr.min(), axis)) / room : 0;
        setComponent(out, axis, t);
    }
    return out;
}

// The axes move one after the other, so listeners may hear twice, first with the new x and the old
// y.
void ScrollRect::setNormalizedPosition(Vector2 position) {
    setHorizontalNormalizedPosition(position.x);
    setVerticalNormalizedPosition(position.y);
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect cr = contentRect(), vr = viewRect();
    float room = cr.height - vr.height;
    if (room <= 0) return;
    // Inverts normalizedPosition: v = 1 puts the content's bottom a full room below the view's, so
    // their tops meet. The value is not clamped.
    float wantedMin = vr.y - v * room;
    Vector2 p = c->anchoredPosition;
    p.y += wantedMin - cr.y;
    setContentPosition(p);
}

void ScrollRect::setHorizontalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect cr = contentRect(), vr = viewRect();
    float room = cr.width - vr.width;
    if (room <= 0) return;
    float wantedMin = vr.x - v * room;
    Vector2 p = c->anchoredPosition;
    p.x += wantedMin - cr.x;
    setContentPosition(p);
}

// Holds an axis that is off at its current value, but does not check bounds; callers apply
// offsetFor themselves where it matters.
void ScrollRect::setContentPosition(Vector2 anchoredPosition) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) anchoredPosition.x = c->anchoredPosition.x;
    if (!vertical) anchoredPosition.y = c->anchoredPosition.y;
    if (anchoredPosition == c->anchoredPosition) return;
    c->anchoredPosition = anchoredPosition;  // the transform follows at the next layout
    notifyIfMoved();
}

void ScrollRect::notifyIfMoved() {
    Vector2 now = normalizedPosition();
    if (notifiedOnce_ && now == lastNotified_) return;
    notifiedOnce_ = true;
    // Stored before the listeners run, so one that moves the content again is compared with this
    // value, and the nesting ends once nothing changes.
    lastNotified_ = now;
    onValueChanged.Invoke(now);
}

Vector2 ScrollRect::localPoint(Vector2 screen) const {
    RectTransform* v = view();
    return v ? v->screenToLocal(screen) : screen;
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger landed: the content stays under it, the drag threshold included.
    dragStartPointer_ = localPoint(e.pressPosition);
    dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag rather than the last event, so rounding does not build
    // up and the content lines up with the finger again after an overshoot.
    Vector2 delta = localPoint(e.position) - dragStartPointer_;
    Vector2 position = dragStartContent_ + delta;
    Vector2 offset = offsetFor(position);
    position += offset;
    // The position is now in bounds, which is what Clamped wants. Elastic gives back a damped
    // part: pulled 100 past the top in a view of 200, the content shows about 43 out. Unrestricted
    // gives back the whole overshoot.
    if (movementType == MovementType::Elastic) {
        Rect vr = viewRect();
        if (offset.x != 0) position.x -= rubber(offset.x, vr.width);
        if (offset.y != 0) position.y -= rubber(offset.y, vr.height);
    } else if (movementType == MovementType::Unrestricted) {
        position -= offset;
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 step{horizontal ? -delta.x : 0, vertical ? -delta.y : 0};
    if (!vertical && horizontal && delta.x == 0) step.x = -delta.y;  // a wheel scrolls a horizontal list too
    Vector2 position = c->anchoredPosition + step * scrollSensitivity;
    // Elastic content stops hard at its bounds here too, with no stretch from the wheel.
    if (movementType != MovementType::Unrestricted) position += offsetFor(position);
    velocity_ = {};
    setContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 position = c->anchoredPosition;
    Vector2 offset = offsetFor(position);
    if (!dragging_ && dt > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            float v = component(velocity_, axis);
            float p = component(position, axis);
            float off = component(offset, axis);
            // The spring takes over the glide's velocity, so a fling can run past the edge before
            // it is pulled back. It works with inertia off as well.
            if (movementType == MovementType::Elastic && off != 0) {
                // A critically damped spring that settles in about `elasticity` seconds.
                float smooth = std::max(0.0001f, elasticity);
                float omega = 2 / smooth;
                float x = omega * dt;
                // Approximates e^-x and stays between 0 and 1 however long the frame. From rest 43
                // out, with elasticity 0.1 and a frame of 0.016 s, x is 0.32, the factor about
                // 0.726 and the content ends about 41.2 out.
                float expo = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -off;
                float temp = (v + omega * change) * dt;
                v = (v - omega * temp) * expo;
                float target = p + off;
                p = target + (change + temp) * expo;
                // Without this snap the content would creep towards the target and keep raising
                // events.
                if (std::abs(p - target) < 0.01f) {
                    p = target;
                    v = 0;
                }
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 is 135 after one second however it is divided.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            setComponent(velocity_, axis, v);
            setComponent(position, axis, p);
        }
        if (movementType == MovementType::Clamped) position += offsetFor(position);
        setContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 current = (c->anchoredPosition - previousPosition_) / dt;
        // Blends towards the measured speed, by 16% in a frame of 0.016 s, so one jerky frame does
        // not decide the fling and a finger held still lets the speed fade. The cap keeps frames
        // over 0.1 s from overshooting.
        velocity_ = velocity_ + (current - velocity_) * std::min(1.0f, dt * 10);
    }
    // Updated while idle too, so the first frame of a drag measures from where the content last
    // was.
    previousPosition_ = c->anchoredPosition;
}

}  // namespace engine
