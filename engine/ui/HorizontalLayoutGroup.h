#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Lines up the active children of its rectangle from left to right, each childWidth wide with
// spacing between them and padding at both ends, and widens its own rectangle to hold them:
// the content of a horizontal scroll view whose cells are added at run time. Children are
// placed by their anchored x; their anchors should sit at the left edge.
class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;
    float padding = 0;
    float childWidth = 100;

    static void Fields(FieldList<HorizontalLayoutGroup>& f) {
        f("spacing", &HorizontalLayoutGroup::spacing)("padding", &HorizontalLayoutGroup::padding)(
            "childWidth", &HorizontalLayoutGroup::childWidth);
    }

    void LateUpdate() override;
};

}  // namespace engine
