#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Fades a whole subtree (alpha multiplies down through nested groups) and can make it
// non-interactable or let touches pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Fields(FieldList<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

}  // namespace engine
