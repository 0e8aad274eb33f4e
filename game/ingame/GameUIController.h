#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// The states of one song, numbered as stored and compared everywhere in the game.
enum class GameState : int {
    PREPARING = 0,
    PLAYING = 1,
    PAUSE = 2,
    GAME_OVER = 3,
    PRE_GAME_OVER = 4,
    PAUSE_TUTORIAL = 5,
};

// What the in-game screens (heads-up display, health bar, revival, results, tutorial) ask of the
// gameplay controller of "Game". The controller implements it and registers itself as current
// while it lives; tests register a recording stand-in. Screens never hold the controller
// itself, so they build and run without it.
class GameUIController {
public:
    virtual GameState gameState() const = 0;
    virtual int currentScore() const = 0;    // this song's own score, without the story total
    virtual int currentMisses() const = 0;   // player tiles missed (wrong taps do not count)
    virtual engine::Transform* hitLineTransform() const = 0;  // none until the stage is loaded

    virtual float GetAccuracy() = 0;
    virtual float GetPerfectPercent() = 0;
    virtual float GetSpeedRate() = 0;
    virtual void PauseGame() = 0;
    virtual void ResumeGame() = 0;
    virtual void PauseTutorial() = 0;
    virtual void ResumeTutorial() = 0;
    virtual void gameOver() = 0;
    virtual void Revival() = 0;
    virtual void ReloadScene() = 0;
    virtual void StartLoadNextLevel() = 0;
    virtual void NextLevel() = 0;
    virtual void PreviousLevel() = 0;
    virtual void ReplayLevel() = 0;
    virtual void GoToHome() = 0;
    virtual void SkipAnimation() = 0;
    // One death asks for at most one revival ad: the first asker gets true, later ones false
    // until the next death.
    virtual bool TakeRevivalAdRequest() { return true; }

    // The controller of the running song, or none (outside "Game", or once it is destroyed).
    static GameUIController* Current() { return dynamic_cast<GameUIController*>(current.get()); }
    // Set by the controller in its Awake (and by tests); a weak handle, so it reads none after.
    static inline engine::Ref<engine::Component> current;

protected:
    ~GameUIController() = default;
};

}  // namespace game
