/*
 * Runs the weapon picker. Unlock flags and the id of the weapon in use live in StoredSettings, and
 * UpdateState copies them onto the cells. A click selects and previews a weapon without storing
 * anything; using it stores its id; a rewarded ad stores its unlock flag and then uses it. Both
 * OnCellClick and OnWeaponUse run UpdateState before choosing the buttons, because that choice
 * reads the cell's lock and in-use state.
 */
#include "game/menus/WeaponSelect.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiActions.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/PlayerProperty.h"
#include "game/online/AdsManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {

using engine::GameObject;
using engine::StoredSettings;

void WeaponSelect::Fields(engine::FieldList<WeaponSelect>& f) {
    using W = WeaponSelect;
    f("defaultWeapons", &W::defaultWeapons)("cellContainer", &W::cellContainer)("characterHolder", &W::characterHolder)(
        "useButton", &W::useButton)("adsUnlockButton", &W::adsUnlockButton)("coinUnlockButton", &W::coinUnlockButton)(
        "priceText", &W::priceText)("nameText", &W::nameText)("scrollView", &W::scrollView);
}

void WeaponSelect::RegisterActions() {
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<WeaponSelect>("Open", &WeaponSelect::Open);
        UiActions::Register<WeaponSelect>("Close", &WeaponSelect::Close);
        UiActions::Register<WeaponSelect>("OnPreviewUse", &WeaponSelect::OnPreviewUse);
        UiActions::Register<WeaponSelect>("OnPreviewUnlockWithAds", &WeaponSelect::OnPreviewUnlockWithAds);
        UiActions::Register<WeaponSelect>("OnUnlockWithCoin", &WeaponSelect::OnUnlockWithCoin);
        return true;
    }();
    (void)registered;
}

// The view is set up on the first opening only; later ones keep the selection and preview as they
// were left.
void WeaponSelect::Open() {
    gameObject()->SetActive(true);
    if (!isInitialized) InitView();
}

void WeaponSelect::Close() {
    gameObject()->SetActive(false);
    // No callbacks are passed, so nothing here waits for the ad.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAdsAndLoading(false, nullptr, nullptr, this);
}

void WeaponSelect::InitView() {
    isInitialized = true;
    // Written before UpdateState reads the flags; otherwise the default weapons would show as
    // locked on a first run.
    for (const std::string& id : defaultWeapons) StoredSettings::SetInt(UnlockKey(id), 1);
    UpdateState();
    // UpdateState has selected the cell of the weapon in use, if an active one matches. The click
    // brings up its preview and the use stores its id, so with nothing stored yet the first cell's
    // id is saved here.
    if (WeaponSelectCell* cell = selectedCell.get()) {
        OnCellClick(cell);
        OnWeaponUse(cell);
    }
    if (engine::ScrollRect* scroll = scrollView.get())
        engine::Tweens::horizontalNormalizedPosition(*scroll, 0.0f, CharacterSelect::kScrollSeconds);
}

// Direct children of the container, in their order; those switched off or without a cell component
// are left out.
std::vector<WeaponSelectCell*> WeaponSelect::activeCells() const {
    std::vector<WeaponSelectCell*> cells;
    if (GameObject* container = cellContainer.get())
        for (size_t i = 0; i < container->childCount(); ++i)
            if (GameObject* child = container->child(i); child->activeSelf())
                if (auto* cell = child->GetComponent<WeaponSelectCell>()) cells.push_back(cell);
    return cells;
}

// Looks at child 0 even if it is switched off, unlike activeCells. The result is empty when there
// is no container or no cell there.
std::string WeaponSelect::firstCellId() const {
    GameObject* container = cellContainer.get();
    GameObject* first = container ? container->child(0) : nullptr;
    auto* cell = first ? first->GetComponent<WeaponSelectCell>() : nullptr;
    return cell ? cell->GetId() : std::string();
}

void WeaponSelect::UpdateState() {
    const std::string inUse = StoredSettings::GetString(kInUseKey, firstCellId());
    for (WeaponSelectCell* cell : activeCells()) {
        const std::string id = cell->GetId();
        // Read again for each cell, because the end of the loop body may set the selection midway.
        WeaponSelectCell* selected = selectedCell.get();
        // An unlock flag that was never stored reads as 0, which means locked.
        cell->UpdateStatus(StoredSettings::GetInt(UnlockKey(id), 0) == 0, selected && selected->GetId() == id, inUse == id);
        // Adopted only while nothing is selected, so a clicked cell is not replaced. This cell has
        // just been updated as unselected; the OnCellClick in InitView runs another pass that
        // marks it.
        if (inUse == id && !selectedCell) selectedCell = cell;
    }
}

void WeaponSelect::OnWeaponUse(WeaponSelectCell* cell) {
    if (!cell) return;
    selectedCell = cell;
    // Stored before UpdateState, which reads the id back to decide which cell is in use.
    StoredSettings::SetString(kInUseKey, cell->GetId());
    UpdateState();
    CharacterSelect::ShowButtonsFor(cell->isLocked, cell->price, cell->isInUse, useButton.get(), adsUnlockButton.get(),
                                    coinUnlockButton.get());
}

// A null cell stands for the selected one, which is how the ad reward calls it. With no selection
// either, nothing is stored.
void WeaponSelect::OnCellUnlock(WeaponSelectCell* cell, bool use) {
    if (!cell) cell = selectedCell.get();
    if (!cell) return;
    const std::string id = cell->GetId();
    // Has to precede OnWeaponUse, which refreshes the cell from this flag and picks the buttons by
    // it. The save below then covers both the flag and the id in use.
    StoredSettings::SetInt(UnlockKey(id), 1);
    if (use) OnWeaponUse(cell);
    // Paid for with an ad: kept even if the game is killed before the next save.
    StoredSettings::Save();
    sdk::Services::analytics().designEvent("Game:WeaponUnlock:" + id, 1);
}

void WeaponSelect::OnPreviewUse() {
    WeaponSelectCell* cell = selectedCell.get();
    if (!cell) return;
    OnWeaponUse(cell);
    sdk::Services::analytics().designEvent("Game:WeaponSelect:" + cell->GetId(), 1);
}

void WeaponSelect::OnPreviewUnlockWithAds() {
    if (!selectedCell) return;
    // The ad may outlast this screen; through the reference the reward is dropped if the screen is
    // gone.
    engine::Ref<WeaponSelect> self(this);
    CharacterSelect::AskUnlockAd(this, [self] { if (auto* w = self.get()) w->OnWeaponAdRewarded(); });
}

void WeaponSelect::OnWeaponAdRewarded() { OnCellUnlock(nullptr, true); }

void WeaponSelect::OnUnlockWithCoin() {}

void WeaponSelect::OnCellClick(WeaponSelectCell* cell) {
    if (!cell) return;
    selectedCell = cell;
    UpdateState();
    CharacterSelect::ShowButtonsFor(cell->isLocked, cell->price, cell->isInUse, useButton.get(), adsUnlockButton.get(),
                                    coinUnlockButton.get());
    GameObject* holder = characterHolder.get();
    // Only its presence matters here. Without it the selection and buttons are already updated,
    // but the weapon objects stay as they were.
    auto* player = holder ? holder->GetComponentInChildren<PlayerProperty>(true) : nullptr;
    if (!player) {
        engine::Log::Error("Khong tim thay PlayerProperty cho nhan vat " + (holder ? holder->name() : std::string()));
        return;
    }
    GameObject* weapon = cell->weaponObject.get();
    if (!weapon) {
        engine::Log::Error("Load weapon fail. Please check LightSaber holder name : " + cell->gameObject()->name());
        return;
    }
    // Compares the objects, not the cells, so a weapon object shared by two cells stays on.
    for (WeaponSelectCell* other : activeCells())
        if (GameObject* shown = other->weaponObject.get()) shown->SetActive(shown == weapon);
    // The loop covers active cells only; this also shows the weapon of a cell that is not among
    // them.
    weapon->SetActive(true);
}

// Prefers the selected cell, even one that was merely clicked and is not in use. Before the screen
// has been opened there is no selection, so the stored id is matched against the active cells.
// Callers must expect null, both when no cell matches and when the cell has no weapon object.
GameObject* WeaponSelect::GetWeapon() const {
    if (WeaponSelectCell* cell = selectedCell.get()) return cell->weaponObject.get();
    const std::string inUse = StoredSettings::GetString(kInUseKey, firstCellId());
    for (WeaponSelectCell* cell : activeCells())
        if (cell->GetId() == inUse) return cell->weaponObject.get();
    return nullptr;
}

}  // namespace game
