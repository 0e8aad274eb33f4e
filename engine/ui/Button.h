#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Clicks when a finger that landed on it lifts over it; not when the finger slid off, nor
// when a scroll view took the drag, nor while it is not interactable.
class Button : public Selectable {
public:
    UiEvent<> onClick;

    static void Fields(FieldList<Button>& f) {
        selectableFields(f);
        f("onClick", &Button::onClick);
    }

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
