/*
 * Carries a song from its last note, or from the player's death, to the scene that comes after. A
 * finished song runs EndSong and then OnEndAnimationsDone, which shows the result and starts a
 * background load; a lost one runs PreGameOver, after which Revival resumes it or gameOver closes
 * it. The flags dying_, gameOverDone_, resultShown_ and leaving_ decide which of these steps may
 * still run, so repeated or late calls fall through. The ways out claim leaving_ through
 * beginWayOut and then end in a plain scene load, the held background load or the menu.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameHub.h"
#include "game/core/PlayStats.h"
#include "game/ingame/InGameAds.h"
#include "game/online/FrcUpdt.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/haptics/Haptics.h"

namespace game {
namespace {

// Without a level controller the index falls back to 0, so the event is still sent, under
// song_index_0.
std::string progressionName() {
    const int index = LevelController::Instance ? LevelController::Instance->levelIndex : 0;
    return "song_index_" + std::to_string(index);
}

}  // namespace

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
    // GenerateNextNotes stops once this count reaches the chart's numNote, so without the reset a
    // run after a finished one would get no tiles.
    spawnedCount = 0;
    // SpawnBox places tiles in the container's local space with the help of noteClock, so the
    // container's offset and that clock go back to zero together.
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
    // Stays false while the routine runs; OnEndAnimationsDone raises it again, as it also does
    // when there is nothing to animate.
    canStart = false;
    animationRoutine = StartRoutine(PlayEndAnimations());
}

void GameController::OnEndAnimationsDone() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    canStart = true;
    // From here PreGameOver returns early, so health lost after the result is up cannot turn a
    // finished song into a lost one.
    resultShown_ = true;
    uiShowResultScreen();
    StartLoadNextLevel();
    if (LevelController::Instance) LevelController::Instance->ResetBoostEffect();
    showBanner();
}

// Unlike a finished song, a lost one starts no background load here; ActivateNextScene begins it
// if a replay needs it.
void GameController::OnLoseAnimationsDone() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    canStart = true;
    uiShowReplayScreen();
}

// Holds one load at a time: while nextSceneLoad is set, further calls return. The same scene
// serves whichever song follows, since the song itself is chosen through LevelController.
void GameController::StartLoadNextLevel() {
    if (nextSceneLoad) return;
    nextSceneLoad = engine::SceneManager::LoadSceneAsync("Game");
    // Keeps the loaded scene from taking over while this one is still in use; the switch is left
    // to LeaveToLoadedScene.
    if (nextSceneLoad) nextSceneLoad->allowSceneActivation = false;
}

// Answers the health bar's onDie, wired in resetBeatsAndHealth. The score is not banked yet,
// because Revival may still continue the song; that waits for gameOver.
void GameController::PreGameOver() {
    // The tutorial cannot be lost; a song already ended, being left or dying stays as it is.
    if (songId == "tutorial" || dying_ || leaving_ || resultShown_ || gameOverDone_) return;
    dying_ = true;
    revivalAdAsked_ = false;
    engine::Log::Info("PreGameOver");
    state = GameState::GAME_OVER;
    // Only the labels are released. The tiles stay, since a revival goes on with them in place.
    labelPool.ReleaseAll();
    if (!hasLoseAnimations()) {
        OnLoseAnimationsDone();
    } else {
        canStart = false;
        animationRoutine = StartRoutine(PlayLoseAnimations());
    }
    if (MusicController* feed = musicController.get()) feed->PauseMusic();
    sdk::Services::analytics().progressionEvent(sdk::analytics::ProgressionStatus::Fail, progressionName(), score);
    sdk::Services::haptics().impact(sdk::haptics::ImpactStyle::Heavy);
}

// Grants one revival ad per death: the first call while dying returns true, and later ones return
// false until PreGameOver clears the mark for a new death.
bool GameController::TakeRevivalAdRequest() {
    if (!dying_ || revivalAdAsked_ || gameOverDone_) return false;
    revivalAdAsked_ = true;
    return true;
}

void GameController::gameOver() {
    // One death ends once: the song's score is banked here and only here.
    if (gameOverDone_) return;
    gameOverDone_ = true;
    // With this flag down, a late Revival or ad request is refused.
    dying_ = false;
    engine::Log::Info("GameOver");
    state = GameState::GAME_OVER;
    if (engine::GameObject* panel = gameOverPanel.get()) panel->SetActive(true);
    else engine::Log::Error("GameController :: no game-over panel to show");
    if (LevelController* level = LevelController::Instance.get()) {
        level->AddScore(score);
        level->ResetBoostEffect();
    }
    showBanner();
}

void GameController::Revival() {
    if (!dying_) return;
    // Lowered before the restart, so a second call does nothing and a later death can pass the
    // guard in PreGameOver.
    dying_ = false;
    if (HealthBar* bar = healthBar.get()) bar->RefillFull();
    // The tiles on screen stay where they were at death: the resume count-in (3 s, then the
    // music at once) keeps them meeting the line with the music.
    resumeCountIn = true;
    startGame(0);
}

void GameController::ReloadScene() {
    if (!beginWayOut("ReloadScene")) return;
    dropNextSceneLoad();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    engine::SceneManager::LoadScene("Game");
}

// The first way out wins. None of the methods here lowers leaving_ again, so a second press on a
// button cannot bank the score or start a scene change twice. The argument serves only the log.
bool GameController::beginWayOut(const char* way) {
    if (leaving_) {
        engine::Log::Info(std::string("GameController :: ") + way + " ignored: the song is already being left");
        return false;
    }
    leaving_ = true;
    return true;
}

void GameController::NextLevel() {
    if (!beginWayOut("NextLevel")) return;
    state = GameState::PRE_GAME_OVER;
    // The event's name is built from the current level index, so it is sent before NextSong() is
    // asked for another song.
    sdk::Services::analytics().progressionEvent(sdk::analytics::ProgressionStatus::Complete, progressionName(), score);
    LevelController* level = LevelController::Instance.get();
    std::shared_ptr<Song> next;
    if (level) {
        level->AddScore(score);
        next = level->NextSong();
    }
    if (next) {
        // No null check on level is needed here: next can only have been set through it.
        if (level->CanUnlockSong()) {
            if (GameHub* hub = GameHub::Current()) hub->setSongStatus(next->id, 1);
            else engine::Log::Warning("GameController :: no global hub to store '" + next->id + "' as unlocked");
        }
        ActivateNextScene();
    } else {
        goHome();
    }
    engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
}

// Banks the score as NextLevel does, but sends no progression event. Without a level controller or
// an earlier song, it leads home.
void GameController::PreviousLevel() {
    if (!beginWayOut("PreviousLevel")) return;
    state = GameState::PRE_GAME_OVER;
    LevelController* level = LevelController::Instance.get();
    if (level) level->AddScore(score);
    if (level && level->PreviousSong()) ActivateNextScene();
    else goHome();
}

void GameController::ReplayLevel() {
    if (!beginWayOut("ReplayLevel")) return;
    state = GameState::PRE_GAME_OVER;
    LevelController* level = LevelController::Instance.get();
    if (level && level->ReplaySong()) ActivateNextScene();
    else goHome();
}

// Builds the ad step that the scene transition runs when it chooses. The closure keeps an
// engine::Ref instead of a bare this, and resolves it only when called.
SceneTransition::Gate GameController::mainInterstitial() {
    engine::Ref<GameController> self(this);
    return [self](std::function<void(bool)> result, std::function<void()> closed) {
        InGameAds::Current()->ShowAdsAndLoading(true, std::move(result), std::move(closed), AdsCaller(self.get()));
    };
}

void GameController::ActivateNextScene() {
    // Every way here has started the background load; one that has not still gets its song.
    if (!nextSceneLoad) StartLoadNextLevel();
    // The music stop is handed over as a callback, so its moment is the transition's choice;
    // goHome, by contrast, stops the music at once.
    leave_.LeaveToLoadedScene(*this, nextSceneLoad, SceneTransition::kNextSongWaitSeconds, [] {
        if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    }, mainInterstitial());
}

void GameController::GoToHome() {
    if (!beginWayOut("GoToHome")) return;
    goHome();
}

void GameController::dropNextSceneLoad() {
    // A held load holds back every load asked after it; going elsewhere, the next song is
    // not wanted.
    if (!nextSceneLoad) return;
    engine::SceneManager::AbandonLoad(nextSceneLoad);
    nextSceneLoad = nullptr;
}

// Has no guard of its own, because its callers have already claimed leaving_. Calling GoToHome
// from them instead would be ignored as a second way out.
void GameController::goHome() {
    dropNextSceneLoad();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    GoToHomeCor();
    showBanner();
}

void GameController::GoToHomeCor() {
    // Without a level controller this is false, so the way leads to Home.
    const bool freePlay = LevelController::Instance && LevelController::Instance->playMode == PlayMode::FreePlay;
    leave_.Leave(*this, freePlay ? "LevelSelect" : "Home", SceneTransition::kMenuWaitSeconds, mainInterstitial());
}

void GameController::handleDevelopmentKeys() {
    if (!engine::Application::isEditor()) return;
    // Each move starts the background load first: the activation needs it.
    if (engine::Input::GetKeyDown("n") || engine::Input::GetKeyDown("right")) {
        StartLoadNextLevel();
        NextLevel();
    }
    if (engine::Input::GetKeyDown("left")) {
        StartLoadNextLevel();
        PreviousLevel();
    }
    if (engine::Input::GetKeyDown("r")) {
        StartLoadNextLevel();
        ActivateNextScene();
    }
    if (engine::Input::GetKeyDown("s")) swapSides();
    if (engine::Input::GetKeyDown("e")) EndSong();
}

}  // namespace game
