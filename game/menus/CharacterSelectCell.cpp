/*
 * Runs one cell of a catalogue. The owner, picture and id come from scene fields or from Init; a
 * click goes on to the owner, and the three marks change when UpdateStatus is given a new state.
 * The cell works out none of those states itself, it only shows and records them.
 */
#include "game/menus/CharacterSelectCell.h"

#include <utility>

#include "engine/ui/UiActions.h"
#include "game/menus/CharacterSelect.h"

namespace game {
namespace {

void show(const engine::Ref<engine::GameObject>& mark, bool shown) {
    if (engine::GameObject* object = mark.get()) object->SetActive(shown);
}

}  // namespace

void CharacterSelectCell::Fields(engine::FieldList<CharacterSelectCell>& f) {
    using C = CharacterSelectCell;
    f("catalogue", &C::catalogue)("image", &C::image)("lockMark", &C::lockMark)("selectMark", &C::selectMark)(
        "activeMark", &C::activeMark)("characterModel", &C::characterModel)("sprite", &C::sprite)("price", &C::price)(
        "displayName", &C::displayName)("description", &C::description);
}

void CharacterSelectCell::RegisterActions() {
    // The lambda runs on the first call only, so later calls add no second entry.
    static const bool registered = [] {
        engine::UiActions::Register<CharacterSelectCell>("OnClick", &CharacterSelectCell::OnClick);
        return true;
    }();
    (void)registered;
}

void CharacterSelectCell::Start() {
    // Without a sprite the image keeps the picture it already has.
    if (sprite)
        if (engine::Image* picture = image.get()) picture->sprite = sprite;
}

void CharacterSelectCell::OnClick() {
    if (CharacterSelect* owner = catalogue.get()) owner->OnCellClick(this);
}

void CharacterSelectCell::ShowMarks(const engine::Ref<engine::GameObject>& lock, const engine::Ref<engine::GameObject>& select,
                                    const engine::Ref<engine::GameObject>& active, bool locked, bool selected, bool inUse) {
    show(lock, locked);
    show(select, selected);
    show(active, inUse);
}

void CharacterSelectCell::UpdateStatus(bool locked, bool selected, bool inUse) {
    ShowMarks(lockMark, selectMark, activeMark, locked, selected, inUse);
    isLocked = locked;
    isSelected = selected;
    isInUse = inUse;
}

void CharacterSelectCell::Init(CharacterSelect* owner, std::shared_ptr<engine::Sprite> picture, std::string id) {
    catalogue = owner;
    sprite = std::move(picture);
    characterModel = std::move(id);
    // Start may have run already, and then nothing else here would show the new picture. Unlike
    // Start, this also passes on a null one.
    if (engine::Image* shown = image.get()) shown->sprite = sprite;
}

}  // namespace game
