/*
 * Tracks whether a control is pressed and each frame tints its target graphic to match, with the
 * disabled colour winning over the pressed one.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object and goes up to the root; one enabled group that is not
    // interactable is enough to block it.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->component(i)); g && g->isActiveAndEnabled() && !g->interactable)
                return false;
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears the press even if the control was disabled while held.
void Selectable::onPointerUp(const PointerEvent&, bool) { pressed_ = false; }

void Selectable::LateUpdate() {
    if (Graphic* g = targetGraphic.get())
        g->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

// Drops a held press, so the control does not come back pressed when enabled again.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->stateTint = normalColor;
}

}  // namespace engine
