#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Cuts everything below it in the hierarchy to its own rectangle, for drawing and for touches
// alike: what a scroll view's viewport does.
class RectMask : public Component {
public:
    static void Fields(FieldList<RectMask>&) {}
};

}  // namespace engine
