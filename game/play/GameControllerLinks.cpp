// What the controller asks of the stage, the heads-up display, the health bar, the loading
// overlay and the banner. Each link does nothing while its other side is missing from the
// scene, so a song plays whole on the controller, its feed and its tiles alone.
#include "engine/scene/GameObject.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/HealthBar.h"
#include "game/ingame/TouchEffect.h"
#include "game/online/AdsManager.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/stage/TextScoreBonusEffect.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ImageAnimate.h"

namespace game {

namespace {

// Entries whose object is missing do not count, so a list of empty slots is the same as no list.
// EndSong relies on this to skip straight to the result when nothing can be animated.
bool anyOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (object) return true;
    return false;
}

void hideAll(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (engine::GameObject* o = object.get(); o && o->activeSelf()) o->SetActive(false);
}

// Returns null both without a stage and for an empty slot, so callers need a single check before
// they make anyone sing.
Character* singer(const MapData* stage, bool opponent) {
    if (!stage) return nullptr;
    return (opponent ? stage->opponent : stage->player).get();
}

}  // namespace

bool GameController::hasOpeningAnimations() const { return mapData && anyOf(mapData->openingAnimations); }
bool GameController::hasEndingAnimations() const { return mapData && anyOf(mapData->endingAnimations); }

// Covers the lose animations as well as the opening and ending ones, so no group stays visible
// from an earlier use. Objects that are gone or already inactive are passed over.
void GameController::hideAnimationObjects() {
    MapData* stage = mapData.get();
    if (!stage) return;
    hideAll(stage->openingAnimations);
    hideAll(stage->endingAnimations);
    hideAll(stage->loseAnimations);
}

engine::GameObject* GameController::stageHitLineTemplate() const { return mapData ? mapData->hitLine.get() : nullptr; }

// Connects everything that moves with the beat to the feed: characters idle on each tick, while
// the hit line, the stage and its listed objects are added as beat objects. The hit line is added
// outside the stage checks, so it keeps its beat in a scene without a stage.
void GameController::wireStageBeats() {
    MusicController* feed = musicController.get();
    if (!feed) return;
    MapData* stage = mapData.get();
    // Accepts an empty slot and adds no listener for it, so a stage may lack either singer.
    auto idleOnBeat = [feed](Character* character) {
        if (character) feed->onBPMTick.add([character](int bpm) { character->Idle(bpm); }, character);
    };
    if (stage) {
        idleOnBeat(stage->player.get());
        idleOnBeat(stage->opponent.get());
    }
    if (engine::GameObject* line = hitLine.get()) feed->AddBeatObject(line);
    if (stage) {
        feed->AddBeatObject(stage->gameObject());
        for (const auto& object : stage->beatObjects)
            if (object) feed->AddBeatObject(object.get());
        // A companion played by the opponent's own object already idles with it.
        Character* companion = stage->girlfriend.get();
        if (companion && companion != stage->opponent.get()) idleOnBeat(companion);
    }
}

void GameController::resetBeatsAndHealth() {
    if (HealthBar* bar = healthBar.get()) {
        // Before the reset: a bar that starts empty already reports the death.
        if (!deathWired_) bar->onDie.add([this] { PreGameOver(); }, this);
        deathWired_ = true;
        // The stage may be null here; the bar is reset either way.
        bar->Reset(mapData.get());
    }
}

// The flag and the stage are switched independently, so either may be missing. GenerateNextNotes
// reads the flag for each row it spawns, so tiles already on their way keep the side they were
// given.
void GameController::swapSides() {
    if (LevelController* level = LevelController::Instance.get()) level->isSwapCharacter = !level->isSwapCharacter;
    if (MapData* stage = mapData.get()) stage->SwapCharacter();
}

// The flag names the side that sings, and a missing singer simply leaves the note unsung; scoring
// does not depend on it.
void GameController::singNote(bool opponent, int singIndex) {
    if (Character* c = singer(mapData.get(), opponent)) c->Sing(singIndex);
}
void GameController::singLongStart(bool opponent, int singIndex) {
    if (Character* c = singer(mapData.get(), opponent)) c->SingLongStart(singIndex);
}
void GameController::singLongEnd(bool opponent, int singIndex) {
    if (Character* c = singer(mapData.get(), opponent)) c->SingLongEnd(singIndex);
}
void GameController::increaseHealth(int units) {
    if (HealthBar* bar = healthBar.get()) bar->Increase(units);
}
// Losing health can end the song: the bar reports death through onDie, which leads to PreGameOver.
void GameController::decreaseHealth(int units) {
    if (HealthBar* bar = healthBar.get()) bar->Decrease(units);
}
// The rating travels as its plain integer, so reordering the BonusState values would change which
// one the popup is told. The text is empty while the combo is below 2.
void GameController::playRatingPopup(BonusState rating, const std::string& text) {
    if (MapData* stage = mapData.get())
        if (TextScoreBonusEffect* popup = stage->scoreBonusEffect.get()) popup->PlayEffectByState(int(rating), text);
}

void GameController::uiUpdateScoreInfo() {
    if (GameUI* ui = gameUI.get()) ui->UpdateScoreInfo();
}
void GameController::uiEndAnimation() {
    if (GameUI* ui = gameUI.get()) ui->EndAnimation();
    // Without a heads-up display the hit line is shown here, as the display would.
    else if (engine::GameObject* line = hitLine.get()) line->SetActive(true);
}
// Also false without a display, so the caller can tell that nobody took the key.
bool GameController::uiPauseKey() {
    GameUI* ui = gameUI.get();
    return ui && ui->OnPauseKey();
}
void GameController::uiStartGameCount() {
    if (GameUI* ui = gameUI.get()) ui->StartGameCount();
}
void GameController::uiShowResultScreen() {
    if (GameUI* ui = gameUI.get()) ui->ShowResultScreen();
}
void GameController::uiShowReplayScreen() {
    if (GameUI* ui = gameUI.get()) ui->ShowReplayScreen();
}
void GameController::endLoading() {
    // An overlay that is not up is not made just to be closed.
    if (AlphaLoading* overlay = AlphaLoading::Current()) overlay->EndLoading();
}
void GameController::showBanner() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->showBannerView();
}
void GameController::hideBanner() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->hideBannerView();
}

// The effect must not be null, which addTouchEffect ensures before calling. One without a
// TouchEffect component keeps its own colour.
void GameController::setTouchEffectColor(engine::GameObject* effect, int lane) {
    if (TouchEffect* touch = effect->GetComponent<TouchEffect>()) touch->SetColorId(lane);
}
// A lane outside the list or with an empty slot is ignored, so a scene may have fewer keys than
// lanes.
void GameController::playLaneKeyFrames(int lane, bool loop) {
    if (lane < 0 || size_t(lane) >= laneKeys.size()) return;
    if (ImageAnimate* key = laneKeys[size_t(lane)].get()) {
        // Set on each call, before Play(), because the key keeps the value from its last use: a
        // tap after a held note would otherwise go on looping.
        key->loop = loop;
        key->Play();
    }
}

// Stops the frames only; the key's return to its resting height is a separate motion, started by
// StopLoopTouchAnime.
void GameController::stopLaneKeyFrames(int lane) {
    if (lane < 0 || size_t(lane) >= laneKeys.size()) return;
    if (ImageAnimate* key = laneKeys[size_t(lane)].get()) key->Stop();
}

}  // namespace game
