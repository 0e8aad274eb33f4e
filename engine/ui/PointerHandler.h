#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// One finger (or the mouse) as the interface sees it.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where it landed
    Vector2 delta;          // since the last event
};

// What a control implements to receive touches. The event system sends a press to the first
// handler up the hierarchy from the topmost graphic under the finger that handles presses,
// and a drag (once the finger moved past a threshold) to the first that handles drags; a drag
// taken by another control cancels the press, so a button inside a scroll view does not click
// when the list is dragged.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return false; }
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesScroll() const { return false; }

    virtual void onPointerDown(const PointerEvent&) {}
    // inside: the finger lifted over the same control; only then does a click follow.
    virtual void onPointerUp(const PointerEvent&, bool /*inside*/) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
    virtual void onScroll(Vector2 /*delta*/) {}
    // The selection (the text field being edited) moved elsewhere.
    virtual void onDeselect() {}
};

}  // namespace engine
