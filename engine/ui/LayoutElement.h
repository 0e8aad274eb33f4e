#pragma once
#include "engine/scene/Component.h"

namespace engine {

// The size a control asks of the layout that places it; a negative value asks for nothing.
class LayoutElement : public Component {
public:
    float preferredHeight = -1;

    static void Fields(FieldList<LayoutElement>& f) { f("preferredHeight", &LayoutElement::preferredHeight); }
};

}  // namespace engine
