// What the controller asks of the stage, the heads-up display, the health bar, the loading
// overlay and the banner. Each link does nothing while its other side is missing from the
// scene, so a song plays whole on the controller, its feed and its tiles alone.
#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace game {

bool GameController::hasOpeningAnimations() const { return false; }
bool GameController::hasEndingAnimations() const { return false; }
void GameController::hideAnimationObjects() {}

engine::GameObject* GameController::stageHitLineTemplate() const { return nullptr; }
void GameController::useStageTileTemplates() {}

void GameController::wireStageBeats() {
    MusicController* feed = musicController.get();
    if (!feed) return;
    if (engine::GameObject* line = hitLine.get()) feed->AddBeatObject(line);
}

void GameController::resetBeatsAndHealth() {}

void GameController::swapSides() {
    if (LevelController* level = LevelController::Instance.get()) level->isSwapCharacter = !level->isSwapCharacter;
}

void GameController::singNote(bool /*opponent*/, int /*singIndex*/) {}
void GameController::singLongStart(bool /*opponent*/, int /*singIndex*/) {}
void GameController::singLongEnd(bool /*opponent*/, int /*singIndex*/) {}
void GameController::increaseHealth(int /*units*/) {}
void GameController::decreaseHealth(int /*units*/) {}
void GameController::playRatingPopup(BonusState /*rating*/, const std::string& /*text*/) {}

void GameController::uiUpdateScoreInfo() {}
void GameController::uiEndAnimation() {
    if (engine::GameObject* line = hitLine.get()) line->SetActive(true);
}
void GameController::uiStartGameCount() {}
void GameController::uiShowResultScreen() {}
void GameController::uiShowReplayScreen() {}
void GameController::endLoading() {}
void GameController::showBanner() {}
void GameController::hideBanner() {}

void GameController::setTouchEffectColor(engine::GameObject* /*effect*/, int /*lane*/) {}
void GameController::playLaneKeyFrames(int /*lane*/, bool /*loop*/) {}
void GameController::stopLaneKeyFrames(int /*lane*/) {}

}  // namespace game
