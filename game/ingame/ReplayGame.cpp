/*
 * Runs the timed revival offer: the panel's countdown ends in a request for a rewarded ad, whose
 * outcome either revives the song or ends it. The countdown and the button action share
 * ShowAdsRewardToRevival, while Skip and a missing ad lead straight to game over. The controller
 * that acts on an outcome is looked up when it arrives, not when the ad is asked for.
 */
#include "game/ingame/ReplayGame.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioManager2.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/InGameAds.h"
#include "game/ui/AlphaLoading.h"

namespace game {
namespace {

GameUIController* controller(const char* operation) {
    GameUIController* c = GameUIController::Current();
    if (!c) engine::Log::Warning(std::string("ReplayGame: no gameplay controller for ") + operation);
    return c;
}

void endLoading() {
    if (AlphaLoading* overlay = AlphaLoading::Current()) overlay->EndLoading();
}

}  // namespace

void ReplayGame::RegisterActions() {
    static const bool registered = [] {
        engine::UiActions::Register<ReplayGame>("Skip", &ReplayGame::Skip);
        engine::UiActions::Register<ReplayGame>("ShowAdsRewardToRevival", &ReplayGame::ShowAdsRewardToRevival);
        return true;
    }();
    (void)registered;
}

void ReplayGame::OnEnable() {
    engine::Ref<ReplayGame> self(this);
    if (TimeCountDown* countDown = timeCountDown.get())
        countDown->StartRun(kOfferSeconds, [self](bool ended) {
            if (self) self->OnCountDownEnd(ended);
        }, [](int) {});
    else engine::Log::Error("ReplayGame '" + gameObject()->path() + "': timeCountDown is missing");
    // Must follow StartRun: Skip stops the countdown, and starting it afterwards would set it
    // running again.
    if (!InGameAds::Current()->IsRewardedInterstitialAdReady()) Skip();
}

void ReplayGame::OnDisable() {
    if (TimeCountDown* countDown = timeCountDown.get()) countDown->Stop();
}

void ReplayGame::OnCountDownEnd(bool) {
    ShowAdsRewardToRevival();
    gameObject()->SetActive(false);
}

void ReplayGame::ShowAdsRewardToRevival() {
    // A refused request ends here without touching the song; with no controller at all the ad is
    // still asked for.
    if (GameUIController* c = GameUIController::Current(); c && !c->TakeRevivalAdRequest()) return;
    // The song's score is not banked here: the song goes on with it and is banked once, when
    // it is left.
    auto success = [] {
        if (GameUIController* c = controller("Revival")) c->Revival();
        endLoading();
        if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    };
    // Serves both failure and early closing, and runs inside the call below when no ad is held.
    auto over = [] {
        if (GameUIController* c = controller("gameOver")) c->gameOver();
        endLoading();
    };
    InGameAds::Current()->ShowRewardedInterstitialAd(success, over, over, AdsCaller(this));
}

void ReplayGame::Skip() {
    gameObject()->SetActive(false);
    if (GameUIController* c = controller("gameOver")) c->gameOver();
    // Stop only clears a flag, so repeating it after OnDisable does no harm.
    if (TimeCountDown* countDown = timeCountDown.get()) countDown->Stop();
}

}  // namespace game
