#include "game/play/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/core/AudioManager2.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/play/BoxBase.h"
#include "game/play/LevelController.h"
#include "game/play/MusicPlayer.h"
#include "game/play/TutorialController.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

std::string number(double value) { return engine::text::formatFloat(value, 3); }

std::string progressionName() {
    const int index = LevelController::Instance ? LevelController::Instance->levelIndex : 0;
    return "song_index_" + std::to_string(index);
}

}  // namespace

void GameController::Fields(engine::FieldList<GameController>& f) {
    f("boxContainer", &GameController::boxContainer)("shortBoxTemplate", &GameController::shortBoxTemplate)(
        "longBoxTemplate", &GameController::longBoxTemplate)("touchEffectTemplate", &GameController::touchEffectTemplate)(
        "lanePoints", &GameController::lanePoints)("gameCamera", &GameController::gameCamera)(
        "startDelay", &GameController::startDelay)("musicController", &GameController::musicController)(
        "bottomLine", &GameController::bottomLine)("topLine", &GameController::topLine)(
        "hitLine", &GameController::hitLine)("defaultHitLineTemplate", &GameController::defaultHitLineTemplate)(
        "songId", &GameController::songId)("stageRoot", &GameController::stageRoot)(
        "healthBar", &GameController::healthBar)("gameOverPanel", &GameController::gameOverPanel)(
        "gameUI", &GameController::gameUI)("mapData", &GameController::mapData);
}

void GameController::Awake() {
    Instance = this;
    GameUIController::current = this;
    if (GameHub* hub = GameHub::Current()) hub->setRunningGame(this);
    engine::Time::setTargetFrameRate(60);
    // Pools grow to the most tiles on screen; a song rarely shows more than this at once.
    heldBoxes.reserve(16);
    currentBoxes_.reserve(16);
    touchedTiles_.reserve(16);
    pendingEffects_.reserve(16);
    comboText_.reserve(16);
}

void GameController::Start() {
    if (GameConstants::IsTestMode) {
        if (engine::GameObject* line = bottomLine.get()) {
            engine::Vector3 p = line->transform().localPosition();
            // Just above the hit line: the player's tiles play themselves there, rated PERFECT.
            line->transform().setLocalPosition({p.x, -2.85f, p.z});
        }
    }
    std::shared_ptr<Song> song = LevelController::Instance ? LevelController::Instance->GetCurrentSong() : nullptr;
    if (GameHub* hub = GameHub::Current(); !song && hub) song = hub->getSongByID(songId);
    if (!song) {
        engine::Log::Warning("GameController :: no current song; playing '" + songId + "' from its chart alone");
        song = std::make_shared<Song>(songId, songId, songId, "", true, false, true, false);
    }
    // The stop silences what played before this scene (the menus' music). It comes before the
    // stage is loaded: the stage's opening starts its own music at once, and that must go on.
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    initGame(song);
    _Replay();
    endLoading();
    uiUpdateScoreInfo();
    sdk::Services::analytics().progressionEvent(sdk::analytics::ProgressionStatus::Start, progressionName());
}

void GameController::initGame(std::shared_ptr<Song> song) {
    song_ = song;
    songId = song->id;
    isDataSwap = song->isDataSwap;
    MusicController* feed = musicController.get();
    if (!feed) {
        engine::Log::Error("GameController :: no note feed in the scene; the song '" + songId + "' cannot play");
        return;
    }
    feed->Init(song, this);
    const int bpm = feed->chartData ? feed->chartData->bpm : 0;
    // A chart without a tempo has no beat to count idle time in: the camera never swaps.
    idleFocusPeriod = bpm > 0 ? float(GameConstants::IdleBeatsBeforeSwap) * 60.0f / float(bpm) : INFINITY;
    engine::Log::Info(" time change focus num " + std::to_string(GameConstants::IdleBeatsBeforeSwap) + " + bpm " +
                      std::to_string(bpm) + " ");
    feed->LoadMusic(song);
    StartRoutine(LoadMapData(song));
    // The first song of the song list is the lesson, in either play mode and on every replay.
    LevelController* level = LevelController::Instance.get();
    if (level && level->levelIndex == 0 && level->GetCurrentSong() == song && !GetComponent<TutorialController>())
        gameObject()->AddComponent<TutorialController>();
}

void GameController::startGame(int mode) {
    if (!canStart) return;
    // The count-in needs the hit line and the note speed that the stage wiring gives.
    if (!stageWired_) return;
    MusicController* feed = musicController.get();
    const bool audioReady = feed && feed->CanStartGame();
    if (mode != 2 && !audioReady) return;
    uiEndAnimation();
    started = true;
    // One count-in at a time: a second one would set PLAYING on its own schedule.
    if (countInRoutine_.isRunning()) StopRoutine(countInRoutine_);
    if (mode >= 1) {
        if (feed) feed->SetCanGenerateNextNote(true);
        countInRoutine_ = StartRoutine(CountDownAndPlay(false));
    } else {
        countInRoutine_ = StartRoutine(CountDownAndPlay(resumeCountIn));
    }
}

void GameController::OnMusicLoadError() {
    engine::Log::Error("GameController :: the music of the song '" + songId + "' could not be loaded; back to the menus");
    GoToHome();
}

engine::Routine GameController::CountDownAndPlay(bool resumed) {
    co_await engine::WaitForEndOfFrame{};
    const float wait = resumed ? 3.0f : std::fabs(3.0f - timeMoving);
    uiStartGameCount();
    co_await WaitAndPlay(wait, resumed);
}

engine::Routine GameController::WaitAndPlay(float wait, bool resumed) {
    co_await engine::WaitForSeconds{wait};
    if (state == GameState::PAUSE) co_return;
    state = GameState::PLAYING;
    if (resumed) {
        // Tiles on screen already match the music; a first start still waiting out the travel
        // time keeps waiting, so the music comes when its first tiles reach the line.
        if (!musicStartPending_)
            if (MusicController* feed = musicController.get()) feed->PlayMusic();
        co_return;
    }
    playClock = float(startDelay);
    musicStartPending_ = true;
    musicStartIn_ = timeMoving;
}

void GameController::startMusicAfterTravel() {
    musicStartPending_ = false;
    musicStarted_ = true;
    if (MusicController* feed = musicController.get()) feed->PlayMusic();
}

void GameController::OnStartAnimationsDone() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
    canStart = true;
    if (!started) startGame(1);
}

void GameController::PauseGame() {
    state = GameState::PAUSE;
    if (MusicController* feed = musicController.get()) feed->PauseMusic();
}

void GameController::ResumeGame() {
    // Play goes on as it is: a new count-in would start the music over under the chart.
    if (state == GameState::PLAYING) return;
    pausedByBackground_ = false;
    state = GameState::PREPARING;
    if (started) {
        if (countInRoutine_.isRunning()) StopRoutine(countInRoutine_);
        countInRoutine_ = StartRoutine(CountDownAndPlay(noteClock > 0));
    } else {
        startGame(1);
    }
    if (GameConstants::BannerInGame <= 0) hideBanner();
}

void GameController::PauseTutorial() {
    if (state != GameState::PLAYING) return;
    state = GameState::PAUSE_TUTORIAL;
    if (MusicController* feed = musicController.get()) feed->PauseMusic();
}

void GameController::ResumeTutorial() {
    if (state != GameState::PAUSE_TUTORIAL) return;
    state = GameState::PLAYING;
    // A pause within the first travel time (a wrong tap) leaves the music to its own start,
    // one travel time behind the first tiles.
    if (musicStartPending_) return;
    if (MusicController* feed = musicController.get()) feed->PlayMusic();
}

void GameController::resetSpeed() {
    const std::shared_ptr<ChartData> data = chart();
    const float offset = data ? data->speedOffset : 0.0f;
    const Difficulty difficulty = LevelController::Instance ? LevelController::Instance->difficulty : Difficulty::normal;
    const float multiple = song_ ? song_->GetSpeedMultiple(difficulty) : 1.0f;
    const float boost = LevelController::Instance ? LevelController::Instance->GetBoostSpeedRate() : 1.0f;
    ChangeSpeed((GameConstants::BaseSpeed + offset) * multiple * boost);
}

void GameController::ChangeSpeed(float speed) {
    if (!(speed >= kMinNoteSpeed)) {
        engine::Log::Warning("GameController :: note speed " + number(speed) + " is too slow for a tile to reach the line; using " +
                             number(kMinNoteSpeed));
        speed = kMinNoteSpeed;
    }
    noteSpeed = speed;
    timeMoving = distanceMoving / speed;
    const Difficulty difficulty = LevelController::Instance ? LevelController::Instance->difficulty : Difficulty::normal;
    const float multiple = song_ ? song_->GetSpeedMultiple(difficulty) : 1.0f;
    engine::Log::Info("speed change :: " + number(speed) + " - timeMoving :: " + number(timeMoving) +
                      " - distanceMoving :: " + number(distanceMoving) + "--- speed multiple : " + number(multiple));
}

// A base speed below the slowest note speed is played at that speed, so the rate is read
// against it too (no division by a base speed of 0).
float GameController::GetSpeedRate() { return noteSpeed / std::max(GameConstants::BaseSpeed, kMinNoteSpeed); }

float GameController::GetTrueSpeed() const {
    const std::shared_ptr<ChartData> data = chart();
    return GameConstants::BaseSpeed + (data ? data->speedOffset : 0.0f);
}

bool GameController::changeGameSpeed(float factor) {
    if (!(factor > 0) || factor == gameSpeed) return false;
    engine::Time::setTimeScale(factor);
    gameSpeed = factor;
    if (MusicController* feed = musicController.get())
        if (MusicPlayer* player = feed->musicPlayer.get()) player->ChangePlaybackSpeed(factor);
    return true;
}

void GameController::CalculateDistanceMoving() {
    if (lanePoints.empty() || !lanePoints.front() || !hitLine) {
        engine::Log::Error("GameController :: no lane point or hit line; the tiles' travel distance stays " + number(distanceMoving));
        return;
    }
    distanceMoving = lanePoints.front()->transform().position().y - hitLine->transform().position().y;
    engine::Log::Info("distanceMoving :: " + number(distanceMoving));
}

void GameController::RescaleToCamera(float oldSize, float newSize) {
    if (!(oldSize > 0)) {
        engine::Log::Warning("GameController :: a camera of size " + number(oldSize) + " cannot be rescaled from");
        return;
    }
    const float k = newSize / oldSize;
    for (engine::GameObject* line : {bottomLine.get(), topLine.get()})
        if (line) line->transform().setLocalPosition(line->transform().localPosition() * k);
    if (engine::GameObject* line = hitLine.get()) {
        // A line off the screen is never reached by a tile and the song never ends.
        float y = GameConstants::HitLineY;
        if (!(std::abs(y) < oldSize)) {
            engine::Log::Warning("GameController :: a hit line at " + number(y) + " is off the screen; using " +
                                 number(kDefaultHitLineY));
            y = kDefaultHitLineY;
        }
        line->transform().setLocalPosition(engine::Vector3(0, y, 0) * k);
    }
    if (engine::GameObject* root = stageRoot.get()) root->transform().setLocalScale(root->transform().localScale() * k);
}

bool GameController::inGameScreen() const {
    const GameHub* hub = GameHub::Current();
    return hub && hub->currentScreen() == ScreenType::GAME_SCREEN;
}

void GameController::OnApplicationPause(bool paused) {
    if (!inGameScreen()) return;
    if (paused) {
        if (state == GameState::PLAYING) {
            PauseGame();
            pausedByBackground_ = true;
        }
    } else if (state == GameState::PAUSE && pausedByBackground_) {
        // A pause the player chose stays until the pause panel resumes it.
        ResumeGame();
    }
}

void GameController::Update() {
    // P is the pause button, and its panel's Play while the panel is up: one kind of pause,
    // whose panel always shows. A scene without that display pauses and resumes here.
    if (engine::Input::GetKeyDown("p") && !uiPauseKey()) {
        if (state == GameState::PLAYING) PauseGame();
        else if (state == GameState::PAUSE) ResumeGame();
    }
    handleDevelopmentKeys();
    stepFrame(engine::Time::deltaTime());
    stepTouchEffects();
    stepLaneKeys(engine::Time::deltaTime());
}

void GameController::stepFrame(float dt) {
    if (state == GameState::PLAYING) {
        playClock += dt;
        idleFocusTimer += dt;
        stepIdleFocus();
        if (musicStartPending_) {
            musicStartIn_ -= dt;
            if (musicStartIn_ <= 0) startMusicAfterTravel();
        }
        if (playClock > float(startDelay)) {
            noteClock += dt;
            MusicController* feed = musicController.get();
            if (noteClock < timeMoving || !feed) lookAhead = noteClock;
            else lookAhead = feed->GetCurrentTimePlay() + timeMoving;
            GenerateNextNotes();
            if (engine::GameObject* container = boxContainer.get())
                container->transform().setLocalPosition(container->transform().localPosition() -
                                                        engine::Vector3(0, noteSpeed * dt, 0));
            if (feed && feed->CheckEndSong()) EndSong();
        }
    }
    if (state == GameState::PLAYING || state == GameState::PAUSE_TUTORIAL) HandleTouch();
}

void GameController::OnDestroy() {
    engine::TweenManager::kill([this](const engine::Tween& t) { return t.matchesTarget(this); }, false);
    if (MusicController* feed = musicController.get()) feed->Dispose();
    if (Instance.get() == this) Instance = nullptr;
}

std::shared_ptr<ChartData> GameController::chart() const {
    MusicController* feed = musicController.get();
    return feed ? feed->chartData : nullptr;
}

engine::Transform* GameController::hitLineTransform() const {
    engine::GameObject* line = hitLine.get();
    return line ? &line->transform() : nullptr;
}

size_t GameController::pooledObjectCount() const {
    return shortBoxPool.free().size() + shortBoxPool.active().size() + longBoxPool.free().size() +
           longBoxPool.active().size() + touchEffectPool.free().size() + touchEffectPool.active().size();
}

}  // namespace game
