/*
 * Turns the mode select's buttons into scene changes, with one flag, isStarted, shared by free
 * play, story start and the ad try. A click handler checks its conditions, plays the confirm
 * sound, sets the flag and calls one of the two DelayLoad methods. Those hand the transition a
 * scene name, the ad gate and a callback that copies the chosen difficulty into the level model.
 * The ad try takes a longer path: the flag is set only once the reward arrives.
 */
#include "game/menus/ModeSelectController.h"

#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/ingame/InGameAds.h"
#include "game/menus/SelectMode.h"
#include "game/menus/WeekSelect.h"
#include "game/play/LevelController.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ToastManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"
#include "game/online/FrcUpdt.h"

namespace game {
namespace {

void toast(const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message, false, nullptr);
}

// The gate both DelayLoad methods give the transition: it passes the two callbacks on to the ad
// service, which decides when they run.
void menuGate(std::function<void(bool)> cb, std::function<void()> cbClose) {
    InGameAds::Current()->ShowAdsAndLoading(false, std::move(cb), std::move(cbClose));
}

}  // namespace

void ModeSelectController::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<ModeSelectController>("OnClickHome", &ModeSelectController::OnClickHome);
        UiActions::Register<ModeSelectController>("OnClickFreePlay", &ModeSelectController::OnClickFreePlay);
        UiActions::Register<ModeSelectController>("OnClickStoryMode", &ModeSelectController::OnClickStoryMode);
        UiActions::Register<ModeSelectController>("OnClickStartStoryMode", &ModeSelectController::OnClickStartStoryMode);
        UiActions::Register<ModeSelectController>("OnClickTryWeekWithAds", &ModeSelectController::OnClickTryWeekWithAds);
        return true;
    }();
    (void)registered;
}

void ModeSelectController::Start() {
    AlphaLoading::Instance()->EndLoading();
    engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
    // The entry object is optional in the scene; a setting of 0 or less hides it.
    if (characterSelectionEntry) characterSelectionEntry->SetActive(GameConstants::ShowCharacterSelection > 0);
}

void ModeSelectController::effect() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu", "", -1);
}

// Without a level model or a selector nothing is copied, and the level model keeps the difficulty
// it had.
void ModeSelectController::copyDifficulty() const {
    if (LevelController* level = LevelController::Instance.get(); level && selectMode)
        level->difficulty = Difficulty(selectMode->currentMode);
}

bool ModeSelectController::weekHasSongs() const {
    LevelController* level = LevelController::Instance.get();
    return level && !level->GetWeekSong(level->currentWeek).empty();
}

void ModeSelectController::OnClickHome() { engine::SceneManager::LoadScene("Home"); }

void ModeSelectController::OnClickFreePlay() {
    // Nothing in this class clears isStarted, so after the first accepted step further presses do
    // nothing until the screen is created anew.
    if (isStarted) return;
    effect();
    isStarted = true;
    DelayLoadFreePlay();
}

void ModeSelectController::OnClickStoryMode() {
    effect();
    if (weekSelect) weekSelect->gameObject()->SetActive(true);
}

void ModeSelectController::OnClickStartStoryMode() {
    LevelController* level = LevelController::Instance.get();
    if (isStarted || !level) return;
    // The stored number is the highest week that may start, 0 when unset: with 2 stored, weeks 0
    // to 2 pass and week 3 is refused.
    if (engine::StoredSettings::GetInt("current-week-unlock", 0) < level->currentWeek) return;
    // A promotion week has no songs to start.
    if (!weekHasSongs()) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    effect();
    isStarted = true;
    DelayLoadGame(PlayMode::StoryMode, false);
}

void ModeSelectController::OnClickTryWeekWithAds() {
    // A try during a start's wait would load "Game" twice; a promotion week has nothing to try.
    if (isStarted || !weekHasSongs()) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    // The ad answers later, when this screen may be gone. The callbacks hold a Ref in place of a
    // bare pointer and test it before they touch the screen.
    engine::Ref<ModeSelectController> self(this);
    InGameAds::Current()->ShowRewardedAd(
        [self] {
            if (self) self->OnTryWeekAdRewarded();
        },
        [self] {
            if (self) toast("No ads! Please try again later!");
        },
        [self] {
            if (self) toast("You skip ads! Finish ads to unlock character!");
        },
        false);
}

void ModeSelectController::OnTryWeekAdRewarded() {
    // Checked again because another button may have started a step between the request for the ad
    // and its reward; the reward then starts nothing.
    if (isStarted) return;
    effect();
    isStarted = true;
    DelayLoadGame(PlayMode::StoryMode, true);
    const int week = LevelController::Instance ? LevelController::Instance->currentWeek : 0;
    sdk::Services::analytics().designEvent("WeekSelect:TryWeek:" + std::to_string(week));
}

void ModeSelectController::DelayLoadFreePlay() {
    transition_.LeaveMenu(*this, "LevelSelect", menuGate, [this] { copyDifficulty(); });
}

void ModeSelectController::DelayLoadGame(PlayMode mod, bool isTryWeek) {
    // The callback runs after this method has returned, so mod and isTryWeek are captured by
    // value. The difficulty is copied before StartGame, so the level model already holds the
    // player's choice when it starts.
    transition_.LeaveMenu(*this, "Game", menuGate, [this, mod, isTryWeek] {
        copyDifficulty();
        if (LevelController* level = LevelController::Instance.get()) level->StartGame(mod, "", isTryWeek);
    });
}

}  // namespace game
