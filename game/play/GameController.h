#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "game/core/ObjectPool.h"
#include "game/core/Song.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/HealthBar.h"
#include "game/play/BonusState.h"
#include "game/play/ChartData.h"
#include "game/play/MusicController.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"
#include "game/stage/StageHost.h"
#include "game/ui/ImageAnimate.h"
#include "game/ui/SceneTransition.h"

namespace game {

class BoxBase;

// Callback taking one tile (none for a miss or a wrong tap).
using BoxEventHandler = engine::Event<BoxBase*>;

// The scene component of "Game" that runs one song from load to result: the state machine,
// the clocks that keep the falling tiles in step with the music, the frame loop, the pools of
// tiles and touch effects, the counters of the song and the note speed. Its operations spread
// over several sources: GameController.cpp (states, clocks, speed), GameControllerSpawn.cpp
// (spawning and the line tests), GameControllerScore.cpp (hits and scoring),
// GameControllerEnd.cpp (the end of a song) and GameControllerStage.cpp (the stage wiring).
class GameController : public engine::Component,
                       public MusicController::Controller,
                       public GameUIController,
                       public StageHost {
public:
    using GameState = game::GameState;

    // Before the tiles: the controller scrolls the container, then each tile tests its lines.
    static constexpr int kExecutionOrder = -50;

    static inline bool notDie = false;
    static inline engine::Ref<GameController> Instance;

    GameController() {
        find_ = []() -> StageHost* { return Instance.get(); };
    }

    ObjectPool shortBoxPool;
    ObjectPool longBoxPool;
    ObjectPool labelPool;
    ObjectPool touchEffectPool;
    engine::Ref<engine::GameObject> boxContainer;
    engine::Ref<engine::GameObject> shortBoxTemplate;
    engine::Ref<engine::GameObject> longBoxTemplate;
    engine::Ref<engine::GameObject> touchEffectTemplate;
    std::vector<engine::Ref<engine::GameObject>> lanePoints;
    engine::Ref<engine::Camera2D> gameCamera;
    GameState state = GameState::PREPARING;
    int32_t score = 0;
    int32_t spawnedCount = 0;
    int32_t boxesEntered = 0;
    int32_t boxesPassed = 0;
    int32_t playerBoxesPassed = 0;
    std::vector<engine::Ref<engine::GameObject>> heldBoxes;
    float gameSpeed = 1;
    float noteSpeed = 0;
    float timeMoving = 1;
    float distanceMoving = 0;
    engine::Ref<engine::GameObject> rowFirstBox;
    float playClock = 0;
    int32_t startDelay = 4;
    bool started = false;
    engine::Ref<MusicController> musicController;
    engine::Ref<engine::GameObject> bottomLine;
    engine::Ref<engine::GameObject> topLine;
    engine::Ref<engine::GameObject> hitLine;
    engine::Ref<engine::GameObject> defaultHitLineTemplate;
    bool resumeCountIn = false;
    std::string songId = "tutorial";
    std::vector<engine::Ref<ImageAnimate>> laneKeys;
    engine::Ref<engine::GameObject> stageRoot;
    engine::Ref<HealthBar> healthBar;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<GameUI> gameUI;
    engine::Ref<MapData> mapData;
    bool canStart = false;
    engine::RoutineHandle animationRoutine;
    std::function<void()> animationDoneAction;
    // The running sequence is the opening: a skip of it brings the heads-up display back for
    // the song, while the ending's and the losing sequence's hand-overs lay out their panels.
    bool animationIsOpening = false;
    int32_t misses = 0;
    int32_t perfects = 0;
    bool isDataSwap = false;
    float idleFocusTimer = 0;
    float idleFocusPeriod = 0;
    engine::Ref<Character> focusedCharacter;
    BoxEventHandler onTouchBox;
    BoxEventHandler onMissOrWrongTapBox;
    float lastPlayerNoteEnd = -10;
    float lookAhead = 0;
    float noteClock = 0;
    engine::Ref<BoxBase> lastSpawnedBox;
    std::shared_ptr<engine::AsyncOperation> nextSceneLoad;
    float oneSecondWait = 1;
    int32_t combo = 0;
    float lastFocusTime = 0;
    bool focusOnOpponent = true;

    // The player's tiles hit (rated) in this song; the result line of a headless run shows it.
    int32_t playerHits = 0;

    // The smallest note speed a song plays at: at 0 a tile would never reach the line.
    static constexpr float kMinNoteSpeed = 0.1f;
    // Where the hit line stands when the remote height would put it off the screen.
    static constexpr float kDefaultHitLineY = -2.9f;

    static void Fields(engine::FieldList<GameController>& f);

    // --- States, clocks and speed ------------------------------------------------------------
    void initGame(std::shared_ptr<Song> song);
    void startGame(int mode) override;
    float currentNoteSpeed() const override { return noteSpeed; }
    void OnMusicLoadError() override;
    engine::Routine CountDownAndPlay(bool resumed);
    engine::Routine WaitAndPlay(float wait, bool resumed);
    void OnStartAnimationsDone();
    void PauseGame() override;
    void ResumeGame() override;
    void PauseTutorial() override;
    void ResumeTutorial() override;
    bool isPlaying() const { return state == GameState::PLAYING; }
    bool isPreparing() const { return state == GameState::PREPARING; }
    void resetSpeed();
    void ChangeSpeed(float speed);
    float GetSpeedRate() override;
    float GetTrueSpeed() const;
    bool changeGameSpeed(float factor);
    void CalculateDistanceMoving();
    void RescaleToCamera(float oldSize, float newSize);
    void SkipAnimation() override;
    void loadOldGame() {}

    // --- Touches (GameControllerTouch.cpp) -----------------------------------------------------
    void HandleTouch();
    // The touches that began this frame closed a hint's dialogue: they are no taps on the lanes.
    // One that stays down takes the first long tile it finds under it, as a finger left on the
    // glass would.
    void LeaveNewTouchesToHint();
    // The player's tiles at the hit line in the touch's lane, lowest first; y plays no part.
    // The list is the controller's own and lasts until the next call.
    const std::vector<BoxBase*>& getBoxTouched(float x, float y, float z, bool longOnly, bool holding);
    bool IsBoxInHitArea(float x, float h, float z, const BoxBase& box, bool isLong, bool holding) const;
    bool IsBoxInWideHitArea(float x, float h, float z, const BoxBase& box, bool isLong, bool holding) const;
    void OnBoxTouchDown(BoxBase* box);
    void OnBoxTouchHold(BoxBase* box);
    void OnBoxTouchUp(BoxBase* box);
    void CheckWrongTap(float x, float y, const std::vector<engine::Ref<engine::GameObject>>& found);
    bool IsPressLine(float y) const;
    int GetLanePress(float x) const;
    void MissPressButton(int lane);

    // --- Spawning and the line tests ---------------------------------------------------------
    void GenerateNextNotes();
    void SpawnBox(std::vector<ChartNote>* notes, std::vector<ChartNote>* extraNotes, int32_t num, float length,
                  float segmentSpeed, float size, bool isPlayer, int32_t noteId, int32_t indexInRow, bool visible,
                  float startTime);
    engine::GameObject* GetBoxObject(int32_t num, float size);
    engine::Vector3 GetLanePosition(int32_t noteId, int32_t& lane);
    void countBoxInScreen() { ++boxesEntered; }
    void countBoxPass(bool isPlayer);
    // A missed tile of the player's is passed for the accuracy at once (it leaves the screen later).
    void countMissAsPassed() { ++playerBoxesPassed; }
    bool isTriggerEnterTop(const BoxBase& box) const;
    bool isTriggerEnterBottom1(const BoxBase& box) const;
    bool isTriggerExitBottom1(const BoxBase& box) const;
    bool isTriggerPerfect(BoxBase& box);
    bool IsBoxTouchLine(const BoxBase& box) const;
    bool IsBoxOverLine(const BoxBase& box, float distance) const;
    float hitLineY() const;

    // --- Hits and scoring --------------------------------------------------------------------
    void MissNote(int units);
    void TruePressButton(bool isOpponent);
    BonusState GetTouchState(const BoxBase& box) const;
    BonusState PlayBoxTouchedEffectText(BoxBase& box);
    int GetScoreTouchedBonus(BonusState state) const;
    void updateScore(int newScore);
    // Points from outside values (boost rates, tile unit, difficulty) that left the range a
    // score can hold are cut to it; the first cut of a song is logged with its reason.
    void warnScoreCut(const std::string& why);
    float GetAccuracy() override;
    float GetPerfectPercent() override;
    int GetScoreBonusBySpeed() const;
    int GetScoreBonusByGameSpeed() const;
    void addTouchEffect(float x, float y, float z, int lane);
    void ReleaseTouchEffect(engine::GameObject* effect);
    void PlayTouchAnim(int lane);
    void StartLoopTouchAnim(int lane);
    void StopLoopTouchAnime(int lane);

    // What a hit asks of the stage's characters: the player's or the opponent's by side.
    void singNote(bool opponent, int singIndex);
    void singLongStart(bool opponent, int singIndex);
    void singLongEnd(bool opponent, int singIndex);
    void increaseHealth(int units);

    // --- Camera focus ------------------------------------------------------------------------
    // Moves the stage so that the character stands in the middle of the view (none: back to
    // the centre) and restarts the idle timer. The camera itself never moves.
    void FocusCharacter(Character* character) override;
    // What the stage's effects ask of the song (StageHost).
    std::optional<float> musicTimePlay() override {
        MusicController* feed = musicController.get();
        return feed ? std::optional<float>(feed->GetCurrentTimePlay()) : std::nullopt;
    }
    engine::GameObject* stageRootObject() const override { return stageRoot.get(); }
    MapData* runningStage() const override { return mapData.get(); }
    // Once per tile, as it reaches the hit line: turns the view towards the side of the coming
    // notes, and silences the vocals after two untouched tiles in a row.
    void UpdateCameraFocus(BoxBase& box);
    // After a stretch of play without a hit the view swaps to the other singer.
    void stepIdleFocus();

    // --- The end of a song -------------------------------------------------------------------
    void _Replay();
    void replay();
    void EndSong();
    void OnEndAnimationsDone();
    void OnLoseAnimationsDone();
    void StartLoadNextLevel() override;
    void gameOver() override;
    void Revival() override;
    void ReloadScene() override;
    void NextLevel() override;
    void PreviousLevel() override;
    void ReplayLevel() override;
    void GoToHome() override;

    // --- Death, revival and the ways out (GameControllerEnd.cpp) -----------------------------
    // Health is empty: the losing sequence, then the revival offer. Once per death.
    void PreGameOver();
    // Switches to the preloaded "Game" behind the main interstitial.
    void ActivateNextScene();
    // Loads the menu of the play mode behind the main interstitial.
    void GoToHomeCor();
    bool TakeRevivalAdRequest() override;
    // A way out of the song (next, previous, replay, home, reload) has begun.
    bool leaving() const { return leaving_; }

    // --- The stage (GameControllerStage.cpp, GameControllerAnimations.cpp) ------------------
    // Builds the song's stage under stageRoot (or wires the scene's own without one): the chosen
    // or the song's own scenery, characters and note skin, the opening, the hit line, the beat
    // and health wiring, the camera fit and the note speed. Runs up to its first background load
    // at once and ends with startGame(1), so the song never starts on a half-built stage.
    engine::Routine LoadMapData(std::shared_ptr<Song> song);
    bool stageWired() const { return stageWired_; }
    bool resultShown() const { return resultShown_; }
    // The three sequences of the stage. Whoever starts one clears canStart and keeps its handle
    // in animationRoutine; each hands over (OnStartAnimationsDone, OnEndAnimationsDone,
    // OnLoseAnimationsDone) once its list has played, or once when skipped.
    engine::Routine PlayStartAnimations();
    engine::Routine PlayEndAnimations();
    engine::Routine PlayLoseAnimations();
    // Plays one entry of a sequence to its end: an animator for its first clip, a dialogue box
    // until it closes, a film for its length.
    engine::Routine RunAnimation(engine::Ref<engine::GameObject> anim);
    bool hasLoseAnimations() const;
    // The stored choices of the menus and their defaults (the song's own).
    static constexpr const char* kMapChoiceKey = "MAP-InUseCharacter";
    static constexpr const char* kNoteChoiceKey = "NOTE-InUseCharacter";
    static constexpr const char* kPlayerChoiceKey = "InUseCharacter";
    static constexpr const char* kOpponentChoiceKey = "OP-InUseCharacter";
    static constexpr const char* kCompanionChoiceKey = "GF-InUseCharacter";

    // --- GameUIController ----------------------------------------------------------------------
    GameState gameState() const override { return state; }
    int currentScore() const override { return score; }
    int currentMisses() const override { return misses; }
    engine::Transform* hitLineTransform() const override;

    std::shared_ptr<ChartData> chart() const;
    const std::shared_ptr<Song>& currentSong() const { return song_; }
    // The tiles and touch effects made so far: in steady play they stop growing.
    size_t pooledObjectCount() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct PendingEffect {
        engine::Ref<engine::GameObject> effect;
        double releaseAt = 0;  // game time
    };
    // A lane key's press: the key moves down and back up without a tween, so a steady song
    // allocates nothing per tap.
    struct LaneKeyMotion {
        float from = 0;
        float to = 0;
        float elapsed = 0;
        float duration = 0;
        bool returnAfter = false;  // a single press goes back up once it is down
        bool moving = false;
    };
    void stepFrame(float dt);
    void stepTouchEffects();
    void stepLaneKeys(float dt);
    void moveLaneKey(int lane, float to, bool returnAfter);
    void startMusicAfterTravel();
    bool inGameScreen() const;
    // Stage links: each asks the stage, the heads-up display or the health bar when they exist.
    void uiUpdateScoreInfo();
    void uiEndAnimation();
    void uiStartGameCount();
    bool uiPauseKey();  // false without a heads-up display that has the pause buttons
    void uiShowResultScreen();
    void uiShowReplayScreen();
    void decreaseHealth(int units);
    void playRatingPopup(BonusState rating, const std::string& text);
    void showBanner();
    void hideBanner();
    void hideAnimationObjects();
    void swapSides();
    void endLoading();
    void setTouchEffectColor(engine::GameObject* effect, int lane);
    void playLaneKeyFrames(int lane, bool loop);
    void stopLaneKeyFrames(int lane);
    bool hasEndingAnimations() const;
    bool hasOpeningAnimations() const;
    void resetBeatsAndHealth();
    engine::GameObject* stageHitLineTemplate() const;
    void useStageTileTemplates();
    void wireStageBeats();
    // The stage loader's pieces (GameControllerStage.cpp).
    MapData* instantiateStage(const std::string& id);
    void makeStageHitLine();
    void wireStage();
    // The sequences' pieces (GameControllerAnimations.cpp).
    engine::Routine playSequence(std::vector<engine::Ref<engine::GameObject>> objects);
    engine::Routine closingSequence(bool lose);
    void handOverAnimation();

    std::shared_ptr<Song> song_;
    engine::RoutineHandle countInRoutine_;
    bool stageWired_ = false;
    bool resultShown_ = false;
    bool pausedByBackground_ = false;
    // The music of a first start follows the tiles by one travel time; the wait counts only
    // while the tiles fall, so a pause in it keeps the two in step.
    bool musicStartPending_ = false;
    float musicStartIn_ = 0;
    bool musicStarted_ = false;
    std::vector<PendingEffect> pendingEffects_;
    std::array<LaneKeyMotion, 4> laneKeyMotion_{};
    std::string comboText_;
    bool loggedMissingLanes_ = false;
    bool loggedMissingTemplate_ = false;
    bool loggedMissingEffect_ = false;
    bool loggedScoreCut_ = false;
    bool loggedMissingCamera_ = false;
    // Reused by every frame's touches, so a steady song allocates nothing for them.
    std::vector<engine::Ref<engine::GameObject>> currentBoxes_;
    std::vector<BoxBase*> touchedTiles_;
    std::vector<int> hintFingers_;  // see LeaveNewTouchesToHint

    // --- Death, revival and the ways out ---
    bool beginWayOut(const char* way);
    void goHome();
    void dropNextSceneLoad();
    SceneTransition::Gate mainInterstitial();
    void handleDevelopmentKeys();
    SceneTransition leave_;
    bool leaving_ = false;
    bool deathWired_ = false;
    bool dying_ = false;           // from PreGameOver to the revival or the game over
    bool revivalAdAsked_ = false;  // this death's one revival ad has been asked for
    bool gameOverDone_ = false;
};

}  // namespace game
