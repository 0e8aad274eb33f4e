#pragma once
#include <algorithm>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

// Placement values carried by a weapon object for a future weapon preview; nothing reads them.
class WeaponProperty : public engine::Component {
public:
    float scale = 1;
    engine::Vector3 offset{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};
    engine::Vector3 modelScale{1, 1, 1};
    std::string info;

    static void Fields(engine::FieldList<WeaponProperty>& f) {
        f("scale", &WeaponProperty::scale)("offset", &WeaponProperty::offset)("rotation", &WeaponProperty::rotation)(
            "modelScale", &WeaponProperty::modelScale)("info", &WeaponProperty::info);
    }

    // A weapon id as the player reads it: hyphens between its words become spaces.
    static std::string DisplayName(std::string id) {
        std::replace(id.begin(), id.end(), '-', ' ');
        return id;
    }
    std::string weaponName() const { return DisplayName(gameObject()->name()); }
};

}  // namespace game
