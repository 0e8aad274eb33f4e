/*
 * Drives a screen on which the player previews, unlocks and puts to use one of several cells, such
 * as characters or stages. The unlock flags and the id in use live in stored settings; UpdateState
 * passes them to the cells, and the buttons are then set from the selected cell. A click starts a
 * routine that loads the cell's prefab, puts a copy in the holder and only then makes the cell the
 * selection. Use and unlock both act on that selection and go through UseCell, so settings must be
 * written before the cells are refreshed, and the cells before the buttons.
 */
#include "game/menus/CharacterSelect.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiActions.h"
#include "game/online/AdsManager.h"
#include "game/play/LevelController.h"
#include "game/stage/BPMTick.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ToastManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {

using engine::GameObject;
using engine::StoredSettings;

namespace {

void show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void hideCharacter(const engine::Ref<Character>& character) {
    if (Character* c = character.get()) c->gameObject()->SetActive(false);
}

}  // namespace

void CharacterSelect::Fields(engine::FieldList<CharacterSelect>& f) {
    using C = CharacterSelect;
    f("keyPrefix", &C::keyPrefix)("resourceFolder", &C::resourceFolder)("resetPosition", &C::resetPosition)(
        "loadAsync", &C::loadAsync)("previewScale", &C::previewScale)("defaultUnlocked", &C::defaultUnlocked)(
        "cellContainer", &C::cellContainer)("previewHolder", &C::previewHolder)("useButton", &C::useButton)(
        "adsUnlockButton", &C::adsUnlockButton)("coinUnlockButton", &C::coinUnlockButton)("priceText", &C::priceText)(
        "nameText", &C::nameText)("descriptionText", &C::descriptionText)("scrollView", &C::scrollView)(
        "tabHeader", &C::tabHeader)("hideWhenOpen", &C::hideWhenOpen)("onChange", &C::onChange);
}

void CharacterSelect::RegisterActions() {
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<CharacterSelect>("Open", &CharacterSelect::Open);
        UiActions::Register<CharacterSelect>("Close", &CharacterSelect::Close);
        UiActions::Register<CharacterSelect>("OnPreviewUse", &CharacterSelect::OnPreviewUse);
        UiActions::Register<CharacterSelect>("OnPreviewUnlockWithAds", &CharacterSelect::OnPreviewUnlockWithAds);
        UiActions::Register<CharacterSelect>("OnUnlockWithCoin", &CharacterSelect::OnUnlockWithCoin);
        UiActions::Register<CharacterSelect>("Reset", &CharacterSelect::Reset);
        return true;
    }();
    (void)registered;
}

// At most one of the three buttons shows. Locked with price 0 offers the ad, locked with price 50
// offers coins, unlocked offers use, and an unlocked cell already in use offers nothing.
void CharacterSelect::ShowButtonsFor(bool locked, int32_t price, bool inUse, GameObject* use, GameObject* ads,
                                     GameObject* coin) {
    show(ads, locked && price <= 0);
    show(coin, locked && price > 0);
    show(use, !locked && !inUse);
}

void CharacterSelect::showButtonsFor(const CharacterSelectCell& cell) {
    ShowButtonsFor(cell.isLocked, cell.price, cell.isInUse, useButton.get(), adsUnlockButton.get(), coinUnlockButton.get());
}

void CharacterSelect::OnEnable() {
    if (!isInitialized) InitView();
}

void CharacterSelect::Open() {
    if (TabHeader* tab = tabHeader.get()) tab->setActive(true);
    gameObject()->SetActive(true);
    // SetActive may already have run InitView through OnEnable; this covers a screen that was
    // active before, and the flag keeps it to one run.
    if (!isInitialized) InitView();
    showHidden(false);
}

void CharacterSelect::Close() {
    gameObject()->SetActive(false);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAdsAndLoading(false, nullptr, nullptr, this);
    showHidden(true);
}

void CharacterSelect::showHidden(bool shown) {
    for (const auto& object : hideWhenOpen) show(object.get(), shown);
}

void CharacterSelect::InitView() {
    // Set first, so that an onChange listener that opens this screen again cannot start a second
    // setup.
    isInitialized = true;
    // Comes before UpdateState, which reads these keys; otherwise a default cell would be told it
    // is locked.
    for (const std::string& id : defaultUnlocked) StoredSettings::SetInt(UnlockKey(id), 1);
    UpdateState();
    // UpdateState picked this from the id in use. If no active cell has that id, nothing is
    // selected and no preview starts.
    if (CharacterSelectCell* cell = selectedCell.get()) {
        OnCellClick(cell);
        UseCell(cell);
    }
    if (engine::ScrollRect* scroll = scrollView.get()) engine::Tweens::horizontalNormalizedPosition(*scroll, 0.0f, kScrollSeconds);
}

void CharacterSelect::UpdateState() {
    GameObject* container = cellContainer.get();
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) {
        GameObject* child = container->child(i);
        if (!child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<CharacterSelectCell>()) UpdateStateCell(cell);
    }
}

std::string CharacterSelect::firstCellId() const {
    GameObject* container = cellContainer.get();
    GameObject* first = container ? container->child(0) : nullptr;
    auto* cell = first ? first->GetComponent<CharacterSelectCell>() : nullptr;
    return cell ? cell->characterModel : std::string();
}

void CharacterSelect::UpdateStateCell(CharacterSelectCell* cell) {
    if (!cell) return;
    const std::string& id = cell->characterModel;
    const bool locked = StoredSettings::GetInt(UnlockKey(id), 0) == 0;
    // With nothing stored, the container's first child counts as the cell in use.
    const bool inUse = StoredSettings::GetString(InUseKey(), firstCellId()) == id;
    CharacterSelectCell* selected = selectedCell.get();
    cell->UpdateStatus(locked, selected && selected->characterModel == id, inUse);
    // Fills an empty selection only, so a refresh does not move the player's choice. This cell was
    // just told it is not selected; the refresh inside UseCell corrects that during setup.
    if (inUse && !selected) selectedCell = cell;
}

void CharacterSelect::UseCell(CharacterSelectCell* cell) {
    if (!cell) return;
    // With nothing stored, choosing the first default id counts as no change and onChange stays
    // quiet.
    const std::string fallback = defaultUnlocked.empty() ? std::string() : defaultUnlocked.front();
    if (StoredSettings::GetString(InUseKey(), fallback) != cell->characterModel) onChange.Invoke();
    StoredSettings::SetString(InUseKey(), cell->characterModel);
    // Reads the id just stored and refreshes the cells, from which the buttons are then set, so
    // these three steps must keep their order.
    UpdateState();
    showButtonsFor(*cell);
}

void CharacterSelect::OnPreviewUse() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    UseCell(cell);
    sdk::Services::analytics().designEvent("Game:" + keyPrefix + "CharacterSelect:" + cell->characterModel, 1);
}

void CharacterSelect::AskUnlockAd(engine::Component* caller, std::function<void()> rewarded) {
    auto noAd = [] {
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(kNoAdToast, false, nullptr);
    };
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return noAd();
    // The skip callback is null, so closing the ad early brings no toast from here; a failure
    // does.
    ads->ShowRewardedAd(std::move(rewarded), noAd, nullptr, true, caller);
}

void CharacterSelect::OnPreviewUnlockWithAds() {
    if (!selectedCell) return;
    engine::Ref<CharacterSelect> self(this);
    AskUnlockAd(this, [self] { if (auto* c = self.get()) c->OnCharacterAdRewarded(); });
}

void CharacterSelect::OnUnlockWithCoin() {}

void CharacterSelect::OnCharacterAdRewarded() {
    UnlockSelected();
    AlphaLoading::Instance()->EndLoading();
}

void CharacterSelect::UnlockSelected() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    const std::string id = cell->characterModel;
    // Written before UseCell, whose refresh reads this key; in the other order the cell would
    // still count as locked and its unlock button would stay.
    StoredSettings::SetInt(UnlockKey(id), 1);
    UseCell(cell);
    // Paid for with an ad: kept even if the game is killed before the next save.
    StoredSettings::Save();
    sdk::Services::analytics().designEvent("Game:" + keyPrefix + "CharacterUnlock:" + id, 1);
}

// Forgets only which cell is in use: the unlock keys and the selection stay, and the first cell
// counts as in use again.
void CharacterSelect::Reset() {
    StoredSettings::DeleteKey(InUseKey());
    UpdateState();
}

void CharacterSelect::OnCellClick(CharacterSelectCell* cell) {
    if (!cell) return;
    // The old preview goes first, so the holder does not keep showing the previous cell while the
    // next one loads.
    if (GameObject* holder = previewHolder.get())
        for (size_t i = 0; i < holder->childCount(); ++i) GameObject::Destroy(holder->child(i));
    // Without this, a slow load from an earlier click could finish last and replace the newer
    // preview.
    if (previewRoutine.isRunning()) StopRoutine(previewRoutine);
    previewRoutine = StartRoutine(OnCellClickCor(cell));
}

// Takes the cell as a reference that turns null with its object, because the cell can be destroyed
// while the load is awaited.
engine::Routine CharacterSelect::OnCellClickCor(engine::Ref<CharacterSelectCell> clicked) {
    const std::string id = clicked ? clicked->characterModel : std::string();
    // The id becomes a resource path: one that could leave the folder counts as missing.
    std::shared_ptr<engine::Prefab> resource;
    if (engine::safepath::isSafeId(id)) {
        const std::string path = resourceFolder + "/" + id;
        if (loadAsync) {
            auto request = engine::Resources::LoadAsync<engine::Prefab>(path);
            co_await request;
            resource = request->asset();
        } else {
            resource = engine::Resources::TryLoad<engine::Prefab>(path);
        }
    }
    GameObject* holder = previewHolder.get();
    CharacterSelectCell* cell = clicked.get();
    if (!cell) co_return;  // the cell went with its screen while the preview loaded
    // An id refused above lands here as well. The selection has not changed yet, so use and unlock
    // still act on the cell selected before.
    if (!resource || !resource->root() || !holder) {
        engine::Log::Error("Character selection khong ton tai trong Resources/" + resourceFolder +
                           ". Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel");
        co_return;
    }

    const GameObject& original = *resource->root();
    const engine::Vector3 place = resetPosition ? engine::Vector3{0, 0, 0} : original.transform().localPosition();
    GameObject* preview = GameObject::Instantiate(original, place, 0.0f, holder);
    if (auto* character = preview->GetComponent<Character>()) {
        AddPreviewBeat(preview);
        const float s = character->characterScale;
        preview->transform().setLocalScale({s, s, s});
        if (auto* sprite = preview->GetComponentInChildren<engine::SpriteRenderer>(true))
            sprite->sortingOrder = kPreviewSortingOrder;
    }
    // A stage cell is made from a song and carries the template's words; the stage itself
    // knows its own name and line.
    std::string name = cell->displayName, description = cell->description;
    // A stage brings its own three characters; they are hidden so that the preview shows the stage
    // alone.
    if (auto* stage = preview->GetComponent<MapData>()) {
        hideCharacter(stage->player);
        hideCharacter(stage->girlfriend);
        hideCharacter(stage->opponent);
        name = stage->displayName;
        description = stage->description;
    }
    if (resetPosition) preview->transform().setLocalPosition({0, 0, 0});
    preview->transform().setLocalRotation(0.0f);
    const engine::Vector3 scale = preview->transform().localScale();
    // Multiplies the scale already there: characterScale 1.5 with previewScale 2 gives 3, while a
    // stage whose root scale is 1 gives 2.
    preview->transform().setLocalScale({scale.x * previewScale, scale.y * previewScale, scale.z * previewScale});

    selectedCell = cell;
    UpdateState();
    showButtonsFor(*cell);
    if (engine::Text* label = priceText.get()) label->text = std::to_string(cell->price);
    // A label with nothing to say is hidden rather than left showing the previous cell's words.
    auto show = [](engine::Ref<engine::Text>& ref, const std::string& text) {
        if (engine::Text* label = ref.get()) {
            label->text = text;
            label->gameObject()->SetActive(!text.empty());
        }
    };
    show(nameText, name);
    show(descriptionText, description);
    // The copy is all the preview needs; the template and what earlier previews loaded can go.
    resource.reset();
    engine::Resources::UnloadUnused();
}

// Works on the finished copy, so the beat is added to the preview and not to the prefab. The tempo
// is a fixed one, and the preview itself is the only beat object.
void CharacterSelect::AddPreviewBeat(GameObject* preview) {
    auto* beat = preview->AddComponent<BPMTick>();
    beat->bpm = int32_t(kPreviewBpm);
    beat->beatObjects = {engine::Ref<GameObject>(preview)};
}

}  // namespace game
