#pragma once
#include "engine/render/EnumField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
IVORAK_ENUM_FIELD(MovementType, "Unrestricted", "Elastic", "Clamped")

// A viewport over a larger content rectangle (a direct child of the viewport) that a finger
// drags, vertically, horizontally or both. Let go, it glides on (inertia, slowing by
// decelerationRate per second) and stays inside its bounds: clamped at the edges, or pulled
// back by a spring (elastic). The normalised position is 0..1 per axis, 0 at the left and the
// bottom; onValueChanged follows every move.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30;  // canvas units per wheel step
    UiEvent<Vector2> onValueChanged;

    static void Fields(FieldList<ScrollRect>& f) {
        f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)("horizontal", &ScrollRect::horizontal)(
            "vertical", &ScrollRect::vertical)("movementType", &ScrollRect::movementType)("elasticity", &ScrollRect::elasticity)(
            "inertia", &ScrollRect::inertia)("decelerationRate", &ScrollRect::decelerationRate)(
            "scrollSensitivity", &ScrollRect::scrollSensitivity)("onValueChanged", &ScrollRect::onValueChanged);
    }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // The content's and the viewport's rectangles in the viewport's local space, as the fields
    // are now.
    Rect viewRect() const;
    Rect contentRect() const;
    // Moves the content (its anchored position) and raises onValueChanged when it moved.
    void setContentPosition(Vector2 anchoredPosition);

    bool handlesDrag() const override { return true; }
    bool handlesScroll() const override { return true; }
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onScroll(Vector2 delta) override;
    void LateUpdate() override;

private:
    RectTransform* view() const;
    Vector2 offsetFor(Vector2 anchoredPosition) const;  // how far the content is out of bounds
    Vector2 localPoint(Vector2 screen) const;
    void notifyIfMoved();

    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    Vector2 lastNotified_;
    bool notifiedOnce_ = false;
};

}  // namespace engine
