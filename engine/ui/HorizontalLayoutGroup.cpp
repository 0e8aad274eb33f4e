/*
 * Places active children in a row each LateUpdate, then sizes its own rectangle around them.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::LateUpdate() {
    GameObject* self = gameObject();
    float x = padding;
    for (size_t i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->child(i);
        if (!child->activeSelf()) continue;
        if (auto* rect = child->GetComponent<RectTransform>()) {
            rect->anchoredPosition.x = x;
            x += childWidth + spacing;
        }
    }
    // Drops the gap after the last child: padding 10, width 100, spacing 5 and two children give
    // 220 - 5 + 10 = 225.
    if (auto* own = GetComponent<RectTransform>()) own->sizeDelta.x = x - (x > padding ? spacing : 0) + padding;
}

}  // namespace engine
