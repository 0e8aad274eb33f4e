#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
class Component;
}  // namespace engine

namespace game {

// The covered scene change of a leaving screen, one per screen: the overlay first, a wait,
// then the next scene at once or behind an interstitial. The ad gate is the caller's
// (AdsManager::ShowAdsAndLoading with the flags it needs): it calls cb(true) when an ad starts
// showing and cbClose when it has closed, or cb(false) at once when none shows. Once a
// transition has started, later calls on it do nothing, so a second tap on a start button is
// ignored. The wait runs as a routine of the screen's component, on game time.
class SceneTransition {
public:
    using Gate = std::function<void(std::function<void(bool)> cb, std::function<void()> cbClose)>;

    static constexpr float kMenuWaitSeconds = 1.0f;
    static constexpr float kNextSongWaitSeconds = 0.6f;

    // StartLoading, the wait, then the gate when one is given, then the scene. False when this
    // transition had already started (nothing happens).
    bool Leave(engine::Component& screen, std::string scene, float waitSeconds, Gate gate);
    // A menu screen: one second, and the gate only once the player has played
    // GameConstants::LaunchesBeforeMenuInterstitial games. afterWait runs when the second is
    // over, before the gate (the screen copies its choices into the level model then).
    bool LeaveMenu(engine::Component& screen, std::string scene, Gate gate, std::function<void()> afterWait = {});
    // The gameplay screen: the next "Game" is already loading with its activation held.
    // StartLoading, the wait, afterWait (the music stops), then the gate; each of its callbacks
    // starts the overlay once more, and cb(false) or cbClose lets the activation through.
    bool LeaveToLoadedScene(engine::Component& screen, std::shared_ptr<engine::AsyncOperation> load,
                            float waitSeconds, std::function<void()> afterWait, Gate gate);

    bool started() const { return started_; }

private:
    bool begin();
    bool started_ = false;
};

}  // namespace game
