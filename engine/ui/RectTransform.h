#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// An interface control's rectangle, placed in its parent's rectangle: anchors (0..1 of the
// parent, min and max), a pivot (0..1 of its own size), the pivot's offset from the anchors
// (anchoredPosition) and the size beyond the anchors' span (sizeDelta). The canvas lays the
// rectangles out every frame and moves the object's transform to the pivot, so transform
// tweens (scale, local moves) work on controls too: a local move is read back as a new
// anchored position.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    static constexpr int kExecutionOrder = -1000;
    static void Fields(FieldList<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax)("pivot", &RectTransform::pivot)(
            "anchoredPosition", &RectTransform::anchoredPosition)("sizeDelta", &RectTransform::sizeDelta);
    }

    // As of the last layout: the rectangle in its own local space (origin at the pivot).
    Rect rect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    // Corners of the lower left and upper right of the rectangle relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void stretchToParent();

    // Screen-space placement (the canvas's space is screen pixels).
    Affine2D localToScreen() const;
    // Corners lower left, lower right, upper right, upper left.
    void GetWorldCorners(Vector3 out[4]) const;
    Rect screenRect() const;
    bool containsScreenPoint(Vector2 screen) const;
    Vector2 screenToLocal(Vector2 screen) const { return localToScreen().inverse(screen); }

    // Layout side: places this rectangle in the parent's local rectangle.
    void layoutIn(const Rect& parentRect);
    // The canvas's own rectangle: the whole screen in canvas units.
    void layoutAsCanvas(Vector2 screenSize, float scale);

private:
    Rect rect_{-50, -50, 100, 100};
    Vector2 anchorReference_{};
    Vector2 lastPlaced_{};
    bool placed_ = false;
};

}  // namespace engine
