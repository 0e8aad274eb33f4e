/*
 * Turns presses, drags and calls from code into one value and shows it by moving anchors. A
 * pointer position becomes a fraction of the track and goes through setNormalizedValue into
 * setValue, so it is clamped, rounded and reported just like a change from code. The fill and
 * handle hold no state of their own: their anchors are worked out from value_ again at each
 * LateUpdate, which also shows direct edits of the public limits or direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may come in either order, but std::clamp needs the low one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clampValue(v);
    // A drag that stays within one whole step, or past an end, stops here and raises no event.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Reversed limits work: from 10 to 0, the value 10
    // gives 0 and 0 gives 1.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Start() {
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    // Writes only the slider's axis, so the anchors across it keep their layout. At t = 0.3 the
    // fill spans 0 to 0.3, or 0.7 to 1 when reversed, and both handle anchors meet at 0.3 or 0.7.
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        set(lo, reverse ? 1 - t : 0);
        set(hi, reverse ? 1 : t);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        set(lo, reverse ? 1 - t : t);
        set(hi, reverse ? 1 - t : t);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::fromPointer(Vector2 screen) {
    // The track is the handle's (or the fill's) parent rectangle, else the slider's own.
    RectTransform* track = nullptr;
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->gameObject()->parent())
            if ((track = part->gameObject()->parent()->GetComponent<RectTransform>())) break;
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->rect();
    Vector2 local = track->screenToLocal(screen);
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // On a track 200 wide starting at -100, a press at 50 gives 0.75, which the next step turns
    // into 0.25 for a reversed slider.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (IsInteractable()) fromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (IsInteractable()) fromPointer(e.position);
}

}  // namespace engine
