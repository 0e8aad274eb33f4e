#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioManager2.h"
#include "game/core/PlayStats.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace game {

void GameController::_Replay() {
    resetSpeed();
    shortBoxPool.DestroyAll();
    longBoxPool.DestroyAll();
    labelPool.DestroyAll();
    if (MusicController* feed = musicController.get()) feed->resetData();
    playClock = 0;
    noteClock = 0;
    boxesEntered = 0;
    boxesPassed = 0;
    spawnedCount = 0;
    if (engine::GameObject* container = boxContainer.get()) container->transform().setLocalPosition({0, 0, 0});
    heldBoxes.clear();
    score = 0;
    playerBoxesPassed = 0;
    PlayStats::IncreaseSongPlayCount();
    resumeCountIn = false;
    combo = 0;
    misses = 0;
    perfects = 0;
    playerHits = 0;
    musicStartPending_ = false;
    musicStarted_ = false;
}

void GameController::replay() {
    _Replay();
    if (MusicController* feed = musicController.get()) feed->SetCanStartGame(true);
}

void GameController::EndSong() {
    engine::Log::Info("Song end. Start bonus time");
    state = GameState::PRE_GAME_OVER;
    if (!hasEndingAnimations()) {
        OnEndAnimationsDone();
        return;
    }
    canStart = false;
    animationRoutine = StartRoutine(PlayEndAnimations());
}

void GameController::OnEndAnimationsDone() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    canStart = true;
    resultShown_ = true;
    uiShowResultScreen();
    StartLoadNextLevel();
    if (LevelController::Instance) LevelController::Instance->ResetBoostEffect();
    showBanner();
}

void GameController::OnLoseAnimationsDone() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    canStart = true;
    uiShowReplayScreen();
}

void GameController::StartLoadNextLevel() {
    if (nextSceneLoad) return;
    nextSceneLoad = engine::SceneManager::LoadSceneAsync("Game");
    if (nextSceneLoad) nextSceneLoad->allowSceneActivation = false;
}

// The ways out of a song and the revival are built by the song-end part of the controller.
void GameController::gameOver() { warnNotBuilt("gameOver"); }
void GameController::Revival() { warnNotBuilt("Revival"); }
void GameController::ReloadScene() { warnNotBuilt("ReloadScene"); }
void GameController::NextLevel() { warnNotBuilt("NextLevel"); }
void GameController::PreviousLevel() { warnNotBuilt("PreviousLevel"); }
void GameController::ReplayLevel() { warnNotBuilt("ReplayLevel"); }
void GameController::GoToHome() { warnNotBuilt("GoToHome"); }

void GameController::warnNotBuilt(const char* operation) {
    engine::Log::Warning(std::string("GameController :: ") + operation + " is not built yet; nothing happens");
}

}  // namespace game
