/*
 * Switches the panels and pieces of the in-game display, writes the info line, runs the count-in
 * and passes button presses on to the gameplay controller. Control goes both ways: the controller
 * calls the Show, Start and End methods, while buttons reach the handlers by registered name. The
 * controller, the ads and the level model are looked up at each use, so a handler or delayed
 * callback copes with one that is gone. The two game-over buttons share leaving_, which lets one
 * scene change through.
 */
#include "game/ingame/GameUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelModel.h"
#include "game/core/Song.h"
#include "game/core/StringUtils.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/InGameAds.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Ref;

void GameUI::RegisterActions() {
    // The static initialiser runs on the first call only, so later calls register nothing twice.
    // The strings are the names that scene buttons refer to: changing one cuts off the buttons
    // that use it, even if the method keeps its name.
    static const bool registered = [] {
        using engine::UiActions;
        UiActions::Register<GameUI>("OnPauseButtonClick", &GameUI::OnPauseButtonClick);
        UiActions::Register<GameUI>("OnPauseScreenPlayButtonClick", &GameUI::OnPauseScreenPlayButtonClick);
        UiActions::Register<GameUI>("OnPauseScreenExitButtonClick", &GameUI::OnPauseScreenExitButtonClick);
        UiActions::Register<GameUI>("OnBtnReplayClick", &GameUI::OnBtnReplayClick);
        UiActions::Register<GameUI>("OnBtnHomeClick", &GameUI::OnBtnHomeClick);
        UiActions::Register<GameUI>("ShowAdsRewardToRevival", &GameUI::ShowAdsRewardToRevival);
        UiActions::Register<GameUI>("OnSkipButtonClick", &GameUI::OnSkipButtonClick);
        UiActions::Register<GameUI>("OnResultNextClick", &GameUI::OnResultNextClick);
        UiActions::Register<GameUI>("OnResultPreviousClick", &GameUI::OnResultPreviousClick);
        UiActions::Register<GameUI>("OnResultReplayClick", &GameUI::OnResultReplayClick);
        UiActions::Register<GameUI>("OnResultHomeClick", &GameUI::OnResultHomeClick);
        return true;
    }();
    (void)registered;
}

GameUIController* GameUI::controller(const char* operation) {
    GameUIController* c = GameUIController::Current();
    if (!c) Log::Warning(std::string("GameUI: no gameplay controller for ") + operation);
    return c;
}

// A missing reference is logged and skipped, not fatal, so callers that switch several pieces in a
// row still reach the rest.
void GameUI::setActive(const Ref<GameObject>& object, bool active, const char* field) const {
    if (GameObject* o = object.get()) o->SetActive(active);
    else Log::Error("GameUI '" + gameObject()->path() + "': " + field + " is missing");
}

void GameUI::setPiecesActive(bool active) const {
    for (size_t i = 0; i < listStartGame.size(); ++i) {
        if (GameObject* piece = listStartGame[i].get()) piece->SetActive(active);
        else Log::Error("GameUI '" + gameObject()->path() + "': listStartGame[" + std::to_string(i) + "] is missing");
    }
}

void GameUI::setHitLineActive(bool active) const {
    // The hit line comes with the stage; before the stage has loaded there is none to touch.
    if (GameUIController* c = GameUIController::Current())
        if (engine::Transform* line = c->hitLineTransform()) line->gameObject().SetActive(active);
}

// --- count-in -----------------------------------------------------------------------------

void GameUI::StartGameCount() {
    // A count-in that is still running (a pause within the count) gives way to the new one, so
    // two never speak over each other.
    if (countRoutine_.isRunning()) StopRoutine(countRoutine_);
    // The handle is kept so that the next StartGameCount can stop this run.
    countRoutine_ = StartRoutine(StartGameCountRoutine());
}

engine::Routine GameUI::StartGameCountRoutine() {
    setActive(gStartGameCountDown, true, "gStartGameCountDown");
    // Five steps, n = 4 down to 0, each preceded by its wait: the first picture comes 0.5 s after
    // the panel opens and the last step at 2.5 s, right before the panel closes.
    int n = 4;
    while (n >= 0) {
        co_await engine::WaitForSeconds{kCountDownStepSeconds};
        ShowCountDownStep(n);
        --n;
    }
    setActive(gStartGameCountDown, false, "gStartGameCountDown");
}

void GameUI::ShowCountDownStep(int n) {
    for (size_t k = 0; k < listCountDown.size(); ++k) {
        // At most one element is on: n = 4 shows element 3 and n = 1 shows element 0. At n = 0 no
        // index equals -1, so every picture goes off.
        if (GameObject* image = listCountDown[k].get()) image->SetActive(int(k) == n - 1);
        else if (int(k) == n - 1) Log::Error("GameUI '" + gameObject()->path() + "': listCountDown[" + std::to_string(k) + "] is missing");
    }
    // The size is cast to int so that n - 1 = -1 at the last step compares as negative; as an
    // unsigned value it would look too large and log an error.
    if (n - 1 >= int(listCountDown.size()))
        Log::Error("GameUI '" + gameObject()->path() + "': listCountDown has no element " + std::to_string(n - 1));
    // The sounds count up while n counts down: n = 4 plays "intro1" and n = 0 plays "intro5".
    if (auto* sound = AudioManager2::Instance()) sound->PlaySFX("intro" + std::to_string(5 - n), "", -1);
}

// --- info line -----------------------------------------------------------------------------

void GameUI::UpdateScoreInfo() {
    GameUIController* c = controller("UpdateScoreInfo");
    if (!c) return;
    engine::Text* label = textInfo.get();
    if (!label) {
        Log::Error("GameUI '" + gameObject()->path() + "': textInfo is missing");
        return;
    }
    LevelModel* level = LevelModel::Current();
    std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    // The shown score is the level model's running total plus this song's score, added in 64 bits:
    // 12000 and 3400 give "15,400". Without a level model only the song's own score counts.
    const int64_t total = int64_t(level ? level->runningTotal() : 0) + c->currentScore();

    // The line is rebuilt from the start on each call in a member string, whose storage can be
    // reused. Without a song the singer and title stay empty but the separators remain.
    info_.clear();
    if (song) info_ += song->singer;
    info_ += " | ";
    if (song) info_ += song->songName;
    info_ += " | Speed:x";
    info_ += engine::text::formatFloat(c->GetSpeedRate(), 1);
    info_ += "\n Score:";
    info_ += StringUtils::getNumberDot(double(total));
    info_ += " | Misses:";
    info_ += std::to_string(c->currentMisses());
    info_ += " | Accuracy:";
    info_ += engine::text::formatFloatShortest(c->GetAccuracy());
    info_ += '%';
    // The label is written only when the text differs, so calls that change nothing leave it
    // alone.
    if (label->text != info_) label->text = info_;
}

// --- heads-up pieces -----------------------------------------------------------------------

void GameUI::StartAnimation() {
    // StartAnimation and EndAnimation are mirror images: the skip button is on exactly when the
    // play pieces and hit line are off. A piece added to one needs its opposite in the other.
    setActive(gButtonSkip, true, "gButtonSkip");
    setPiecesActive(false);
    setHitLineActive(false);
}

void GameUI::EndAnimation() {
    setActive(gButtonSkip, false, "gButtonSkip");
    setPiecesActive(true);
    setHitLineActive(true);
    // Only exactly 0 hides it here; the controller's resume hides it for anything up to 0.
    if (GameConstants::BannerInGame == 0)
        if (InGameAds* ads = InGameAds::Current()) ads->hideBannerView();
}

void GameUI::ShowResultScreen() {
    setActive(gResultScreen, true, "gResultScreen");
    // The skip button goes off along with the play pieces, so neither is left on beside the result
    // panel.
    setActive(gButtonSkip, false, "gButtonSkip");
    setPiecesActive(false);
    setHitLineActive(false);
}

void GameUI::ShowReplayScreen() {
    setActive(gReplayScreen, true, "gReplayScreen");
    // The losing sequence is over: nothing is left to skip.
    setActive(gButtonSkip, false, "gButtonSkip");
}

void GameUI::OnSkipButtonClick() {
    // The string given to controller() only names the operation in the warning; it does not choose
    // the call.
    if (GameUIController* c = controller("SkipAnimation")) c->SkipAnimation();
}

void GameUI::OnResultNextClick() {
    if (GameUIController* c = controller("NextLevel")) c->NextLevel();
}
void GameUI::OnResultPreviousClick() {
    if (GameUIController* c = controller("PreviousLevel")) c->PreviousLevel();
}
void GameUI::OnResultReplayClick() {
    if (GameUIController* c = controller("ReplayLevel")) c->ReplayLevel();
}
void GameUI::OnResultHomeClick() {
    if (GameUIController* c = controller("GoToHome")) c->GoToHome();
}

// --- pause ---------------------------------------------------------------------------------

namespace {

// A finger on the button's centre would press it: it shows, takes presses, and nothing lies
// over it.
bool tappable(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    // Layout runs before the raycast so that the button's centre is tested where it currently
    // lies, also when a panel has just been opened.
    engine::CanvasSystem::layout();
    engine::Graphic* hit = engine::CanvasSystem::raycast(rect->localToScreen().apply(rect->rect().center()));
    // The topmost graphic may be a child of the button, such as its label, so the walk climbs the
    // parents until it meets the button. A graphic from another branch covering the centre ends
    // the walk without a match.
    for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
        if (o == button->gameObject()) return true;
    return false;
}

}  // namespace

bool GameUI::OnPauseKey() {
    if (!pauseButton && !pausePlayButton) return false;
    // Play is tried first, so if both buttons could be tapped the key resumes. A missing button
    // reaches tappable as null and counts as not tappable.
    if (engine::Button* play = pausePlayButton.get(); tappable(play)) play->onClick.Invoke();
    else if (engine::Button* pause = pauseButton.get(); tappable(pause)) pause->onClick.Invoke();
    // True means that the scene names at least one of the buttons, even if neither could be
    // pressed just now.
    return true;
}

void GameUI::OnPauseButtonClick(GameObject* pauseScreen) {
    setActive(Ref<GameObject>(pauseScreen), true, "the pause panel");
    if (GameUIController* c = controller("PauseGame")) c->PauseGame();
    if (InGameAds* ads = InGameAds::Current()) ads->showBannerView();
}

void GameUI::OnPauseScreenPlayButtonClick(GameObject* pauseScreen) {
    setActive(Ref<GameObject>(pauseScreen), false, "the pause panel");
    // Exactly one of the two callbacks resumes: the result one when no interstitial shows, the
    // close one once a shown interstitial has closed. Both may come after this screen is gone.
    Ref<GameUI> self(this);
    // The callback holds a Ref instead of a bare this pointer, so it does nothing once this screen
    // is destroyed. The controller is looked up when the callback runs, not when it is made.
    auto resume = [self] {
        if (self)
            if (GameUIController* c = controller("ResumeGame")) c->ResumeGame();
    };
    if (InGameAds* ads = InGameAds::Current()) {
        ads->ShowAdsAndLoading(
            true, [resume](bool shown) { if (!shown) resume(); }, resume);
    } else {
        // With no ads object there is no callback to wait for, so play resumes at once.
        resume();
    }
    // Takes down the banner that OnPauseButtonClick put up; this is not tied to the resume
    // callbacks.
    if (InGameAds* ads = InGameAds::Current()) ads->hideBannerView();
}

void GameUI::OnPauseScreenExitButtonClick() {
    if (GameUIController* c = controller("GoToHome")) c->GoToHome();
    // Leaving from the pause panel also resets the boost; the Home handlers of the result and
    // game-over panels make no such call here.
    if (LevelModel* level = LevelModel::Current()) level->ResetBoostEffect();
}

// --- game over -----------------------------------------------------------------------------

void GameUI::OnBtnReplayClick() {
    // The first of Replay and Home wins: a second run would load the next scene twice.
    if (leaving_) return;
    // Nothing in this class clears the flag, so after one press both game-over buttons stay dead
    // for the life of this component.
    leaving_ = true;
    StartRoutine(ReplayAfterGameOverRoutine());
}

void GameUI::OnBtnHomeClick() {
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(HomeAfterGameOverRoutine());
}

void GameUI::confirmGameOver() const {
    if (auto* sound = AudioManager2::Instance()) {
        // The music stops before the closing sound starts. A missing animator further down is only
        // logged, so the routines that call this still go on to leave the scene.
        sound->StopBGM();
        sound->PlaySFX("gameOverEnd", "", -1);
    }
    GameObject* panel = gGameOverScreen.get();
    engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger("Confirm");
    else Log::Error("GameUI '" + gameObject()->path() + "': gGameOverScreen has no animator for \"Confirm\"");
}

engine::Routine GameUI::ReplayAfterGameOverRoutine() {
    confirmGameOver();
    // The background load must have begun before ReplayLevel lets it activate.
    if (GameUIController* c = controller("StartLoadNextLevel")) c->StartLoadNextLevel();
    co_await engine::WaitForSeconds{kGameOverConfirmSeconds};
    // The controller is fetched anew because it may have been destroyed during the one-second
    // wait; a pointer kept across co_await could dangle.
    if (GameUIController* c = controller("ReplayLevel")) c->ReplayLevel();
}

engine::Routine GameUI::HomeAfterGameOverRoutine() {
    confirmGameOver();
    co_await engine::WaitForSeconds{kGameOverConfirmSeconds};
    if (GameUIController* c = controller("GoToHome")) c->GoToHome();
}

// --- revival by rewarded ad ----------------------------------------------------------------

void GameUI::ShowAdsRewardToRevival() {
    // The song's score is banked by exactly one path; once the game-over panel is up, gameOver
    // has banked it already.
    if (GameObject* over = gGameOverScreen.get(); over && over->activeSelf()) return;
    // Asking uses up this death's single request, so it comes after the game-over check. Without a
    // controller the test is skipped and the flow goes on.
    if (GameUIController* c = GameUIController::Current(); c && !c->TakeRevivalAdRequest()) return;
    // The revival panel goes first: its own countdown would otherwise ask for a second ad.
    if (GameObject* revival = gReplayScreen.get()) revival->SetActive(false);

    auto success = [] {
        GameUIController* c = controller("ReloadScene");
        if (!c) return;
        // The score is read and banked before the reload, since it belongs to the controller of
        // the song being left.
        if (LevelModel* level = LevelModel::Current()) level->AddScore(c->currentScore());
        else Log::Warning("GameUI: no level model to bank the score of a revival");
        c->ReloadScene();
    };
    auto over = [] {
        if (GameUIController* c = controller("gameOver")) c->gameOver();
    };
    // The revival panel is already hidden, so the other two callbacks both lead to gameOver, as
    // does having no ads object; otherwise the player would be left with no panel.
    if (InGameAds* ads = InGameAds::Current()) ads->ShowRewardedAd(success, over, over, true);
    else over();
}

}  // namespace game
