#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// Marks the character that holds the weapons (the weapon preview looks for it).
class PlayerProperty : public engine::Component {
public:
    float scale = 1;
    engine::Vector3 offset{0, 0, 0};

    static void Fields(engine::FieldList<PlayerProperty>& f) {
        f("scale", &PlayerProperty::scale)("offset", &PlayerProperty::offset);
    }
};

}  // namespace game
