/*
 * Passes a cell's clicks on to the catalogue set by Init, and changes the visible marks and the
 * matching flags together in UpdateStatus so the two cannot drift apart.
 */
#include "game/menus/WeaponSelectCell.h"

#include "engine/ui/UiActions.h"
#include "game/menus/CharacterSelectCell.h"
#include "game/menus/WeaponProperty.h"
#include "game/menus/WeaponSelect.h"

namespace game {
void WeaponSelectCell::Fields(engine::FieldList<WeaponSelectCell>& f) {
    using C = WeaponSelectCell;
    f("catalogue", &C::catalogue)("lockMark", &C::lockMark)("selectMark", &C::selectMark)("activeMark", &C::activeMark)(
        "weaponObject", &C::weaponObject)("price", &C::price);
}

void WeaponSelectCell::RegisterActions() {
    // The static's initialiser runs once, so later calls add no second "OnClick" entry.
    static const bool registered = [] {
        engine::UiActions::Register<WeaponSelectCell>("OnClick", &WeaponSelectCell::OnClick);
        return true;
    }();
    (void)registered;
}

void WeaponSelectCell::OnClick() {
    // Without a catalogue to resolve, a click does nothing.
    if (WeaponSelect* owner = catalogue.get()) owner->OnCellClick(this);
}

void WeaponSelectCell::UpdateStatus(bool locked, bool selected, bool inUse) {
    CharacterSelectCell::ShowMarks(lockMark, selectMark, activeMark, locked, selected, inUse);
    isLocked = locked;
    isSelected = selected;
    isInUse = inUse;
}

std::string WeaponSelectCell::GetId() const {
    engine::GameObject* weapon = weaponObject.get();
    // Read from the scene object on each call: renaming that object changes the id, and
    // GetDisplayName with it.
    return weapon ? weapon->name() : std::string();
}

std::string WeaponSelectCell::GetDisplayName() const { return WeaponProperty::DisplayName(GetId()); }

void WeaponSelectCell::Init(WeaponSelect* owner, engine::GameObject* weapon) {
    catalogue = owner;
    weaponObject = weapon;
}

}  // namespace game
