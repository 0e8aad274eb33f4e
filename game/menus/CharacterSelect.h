#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/menus/CharacterSelectCell.h"
#include "game/menus/TabHeader.h"

namespace game {

// One selection catalogue (player's character, opponent, companion, stage or note skin): a row
// of cells, a live preview of the selected one, Use / ad / coin buttons and its labels. The
// unlocks and the choice live in stored settings under the catalogue's key prefix; the stage
// loader reads the choice at the start of every song.
class CharacterSelect : public engine::Component {
public:
    static constexpr float kPreviewBpm = 100;
    static constexpr int kPreviewSortingOrder = 1000;
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr const char* kNoAdToast = "No ads or internet avaiable now! Please try later!";

    std::string keyPrefix;
    std::string resourceFolder = "chars";
    bool resetPosition = true;
    bool loadAsync = true;
    float previewScale = 1.0f;
    std::vector<std::string> defaultUnlocked;  // unlocked at every set-up; the first is the default choice
    engine::Ref<engine::GameObject> cellContainer;
    engine::Ref<engine::GameObject> previewHolder;
    engine::Ref<engine::GameObject> useButton;
    engine::Ref<engine::GameObject> adsUnlockButton;
    engine::Ref<engine::GameObject> coinUnlockButton;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<TabHeader> tabHeader;
    std::vector<engine::Ref<engine::GameObject>> hideWhenOpen;

    engine::Ref<CharacterSelectCell> selectedCell;
    bool isInitialized = false;
    engine::UiEvent<> onChange;  // a different id is about to become the choice
    engine::RoutineHandle previewRoutine;

    static void Fields(engine::FieldList<CharacterSelect>& f);
    static void RegisterActions();

    // Shows the Use, ad and coin buttons that fit a cell: the ad for a locked free cell, the
    // coin for a locked priced one, Use for an unlocked cell not in use, none for the one in use.
    static void ShowButtonsFor(bool locked, int32_t price, bool inUse, engine::GameObject* use, engine::GameObject* ads,
                               engine::GameObject* coin);

    // Asks for a rewarded ad that unlocks a cell: the reward runs while the caller lives; no ad
    // shows the "no ad" toast; a skip does nothing. The weapon catalogue asks the same way.
    static void AskUnlockAd(engine::Component* caller, std::function<void()> rewarded);

    void OnEnable() override;

    void Open();
    void Close();
    void OnPreviewUse();
    void OnPreviewUnlockWithAds();
    void OnUnlockWithCoin();
    void Reset();
    void OnCellClick(CharacterSelectCell* cell);
    void UpdateStateCell(CharacterSelectCell* cell);

    std::string UnlockKey(const std::string& id) const { return keyPrefix + "UnlockCharacter" + id; }
    std::string InUseKey() const { return keyPrefix + "InUseCharacter"; }

private:
    void InitView();
    void UpdateState();
    void UseCell(CharacterSelectCell* cell);
    void UnlockSelected();
    void OnCharacterAdRewarded();
    engine::Routine OnCellClickCor(engine::Ref<CharacterSelectCell> cell);
    void AddPreviewBeat(engine::GameObject* preview);
    void showButtonsFor(const CharacterSelectCell& cell);
    void showHidden(bool shown);
    std::string firstCellId() const;
};

}  // namespace game
