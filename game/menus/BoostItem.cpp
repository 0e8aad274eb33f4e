/*
 * Sells one boost for a rewarded ad. A click asks the ads manager for the ad, the payout sets the
 * boost's flag in the level model and reports the sale, and a failure or skip just redraws the
 * mark. The flag lives in the level model alone; this button keeps no copy and looks it up through
 * flag() whenever it draws or changes it.
 */
#include "game/menus/BoostItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "game/core/GameConstants.h"
#include "game/online/AdsManager.h"
#include "game/play/LevelController.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

float rateOf(BoostItem::BoostType type) {
    switch (type) {
        case BoostItem::BoostType::Health: return GameConstants::BoostHealthRate;
        case BoostItem::BoostType::SpeedDown: return GameConstants::BoostSlowRate;
        case BoostItem::BoostType::SpeedUp: return GameConstants::BoostFastRate;
    }
    // Reached only by a number outside the three kinds, which then gets the neutral rate 1.
    return 1.0f;
}

}  // namespace

const char* BoostItem::TypeName(BoostType type) {
    switch (type) {
        case BoostType::Health: return "Health";
        case BoostType::SpeedDown: return "SpeedDown";
        case BoostType::SpeedUp: return "SpeedUp";
    }
    return "";
}

void BoostItem::RegisterActions() {
    static const bool registered = [] {
        engine::UiActions::Register<BoostItem>("OnBtnClick", &BoostItem::OnBtnClick);
        return true;
    }();
    (void)registered;
}

// The pointer leads into the level model, so use it at once and do not keep it.
bool* BoostItem::flag() const {
    LevelController* level = LevelController::Instance.get();
    if (!level) return nullptr;
    switch (boostType) {
        case BoostType::Health: return &level->isBoostHealth;
        case BoostType::SpeedDown: return &level->isBoostSpeedDown;
        case BoostType::SpeedUp: return &level->isBoostSpeedUp;
    }
    return nullptr;
}

void BoostItem::showMark(bool shown) {
    if (engine::GameObject* mark = activeMark.get()) mark->SetActive(shown);
}

void BoostItem::Start() {
    if (engine::Text* label = textRate.get()) label->text = "x" + engine::text::formatFloatShortest(rateOf(boostType));
    bool* on = flag();
    showMark(on && *on);
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("BoostItem on " + gameObject()->path() + " has no button on its object: it sells nothing");
        return;
    }
    engine::Ref<BoostItem> self(this);
    button->onClick.AddListener([self] { if (auto* b = self.get()) b->OnBtnClick(); }, this);
}

void BoostItem::OnBtnClick() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return HideActiveMark();
    // The ad can end after the menu has gone; the callbacks then find no button and do nothing.
    engine::Ref<BoostItem> self(this);
    auto failed = [self] { if (auto* b = self.get()) b->HideActiveMark(); };
    ads->ShowRewardedAd([self] { if (auto* b = self.get()) b->OnBoostAdRewarded(); }, failed, failed, true, this);
}

void BoostItem::OnBoostAdRewarded() {
    bool* on = flag();
    // Without a level model there is no flag to set, so neither the mark nor the event follows.
    if (!on) {
        engine::Log::Warning("BoostItem on " + gameObject()->path() + ": no level model, the boost cannot apply");
        return;
    }
    showMark(true);
    *on = true;
    // Instance needs no check here, since flag() returned a pointer only because a level exists.
    std::shared_ptr<Song> song = LevelController::Instance->GetCurrentSong();
    // With no current song the event ends in an empty part, as in "BoostItem:Health:" for a health
    // boost.
    sdk::Services::analytics().designEvent(std::string("BoostItem:") + TypeName(boostType) + ":" + (song ? song->id : ""));
}

// A failed or skipped ad leaves a boost bought earlier in force, so the mark keeps showing it.
void BoostItem::HideActiveMark() {
    bool* on = flag();
    showMark(on && *on);
}

}  // namespace game
