#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class WeaponSelect;

// One cell of the weapon catalogue, standing for a weapon object of the scene whose name is the
// weapon's id ("light-blade", shown as "light blade").
class WeaponSelectCell : public engine::Component {
public:
    engine::Ref<WeaponSelect> catalogue;
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::GameObject> selectMark;
    engine::Ref<engine::GameObject> activeMark;
    engine::Ref<engine::GameObject> weaponObject;
    int32_t price = 0;
    bool isLocked = false;
    bool isSelected = false;
    bool isInUse = false;

    static void Fields(engine::FieldList<WeaponSelectCell>& f);
    static void RegisterActions();

    void OnClick();
    void UpdateStatus(bool locked, bool selected, bool inUse);
    // The weapon object's name; empty without one.
    std::string GetId() const;
    std::string GetDisplayName() const;
    void Init(WeaponSelect* owner, engine::GameObject* weapon);
};

}  // namespace game
