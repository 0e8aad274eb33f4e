/*
 * Turns a pointer click into onClick, provided the button is interactable and active.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine
