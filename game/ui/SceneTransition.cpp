#include "game/ui/SceneTransition.h"

#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayStats.h"
#include "game/ui/AlphaLoading.h"

namespace game {
namespace {

// The gate's callbacks may both come (a network that reports no ad and then a close); the
// scene is loaded once.
void passGate(const SceneTransition::Gate& gate, std::function<void()> load) {
    auto once = std::make_shared<std::function<void()>>(std::move(load));
    auto fire = [once] {
        if (!*once) return;
        auto run = std::move(*once);
        *once = nullptr;
        run();
    };
    gate([fire](bool adShown) {
        if (!adShown) fire();
    }, fire);
}

engine::Routine waitThenLoad(float seconds, std::string scene, SceneTransition::Gate gate,
                             std::function<void()> afterWait = {}) {
    co_await engine::WaitForSeconds{seconds};
    if (afterWait) afterWait();
    auto load = [scene] { engine::SceneManager::LoadScene(scene); };
    if (gate) passGate(gate, load);
    else load();
}

engine::Routine waitThenActivate(float seconds, std::shared_ptr<engine::AsyncOperation> op,
                                 std::function<void()> afterWait, SceneTransition::Gate gate) {
    co_await engine::WaitForSeconds{seconds};
    if (afterWait) afterWait();
    auto activate = [op] {
        if (op) op->allowSceneActivation = true;
    };
    if (!gate) {
        activate();
        co_return;
    }
    // Every answer of the gate starts the overlay again: the ad's own EndLoading must not
    // uncover the old scene before the new one is in.
    auto allowed = std::make_shared<bool>(false);
    auto letThrough = [allowed, activate] {
        AlphaLoading::Instance()->StartLoading();
        if (*allowed) return;
        *allowed = true;
        activate();
    };
    gate(
        [letThrough](bool adShown) {
            if (adShown) AlphaLoading::Instance()->StartLoading();
            else letThrough();
        },
        letThrough);
}

}  // namespace

bool SceneTransition::begin() {
    if (started_) return false;
    started_ = true;
    AlphaLoading::Instance()->StartLoading();
    return true;
}

bool SceneTransition::Leave(engine::Component& screen, std::string scene, float waitSeconds, Gate gate) {
    if (!begin()) return false;
    screen.StartRoutine(waitThenLoad(waitSeconds, std::move(scene), std::move(gate)));
    return true;
}

bool SceneTransition::LeaveMenu(engine::Component& screen, std::string scene, Gate gate, std::function<void()> afterWait) {
    if (!begin()) return false;
    // The play count is read when the second is over, as the gate is passed.
    Gate counted = [gate = std::move(gate)](std::function<void(bool)> cb, std::function<void()> cbClose) {
        if (PlayStats::GetGamePlayCount() < GameConstants::LaunchesBeforeMenuInterstitial || !gate) cb(false);
        else gate(std::move(cb), std::move(cbClose));
    };
    screen.StartRoutine(waitThenLoad(kMenuWaitSeconds, std::move(scene), std::move(counted), std::move(afterWait)));
    return true;
}

bool SceneTransition::LeaveToLoadedScene(engine::Component& screen, std::shared_ptr<engine::AsyncOperation> load,
                                         float waitSeconds, std::function<void()> afterWait, Gate gate) {
    if (!begin()) return false;
    screen.StartRoutine(waitThenActivate(waitSeconds, std::move(load), std::move(afterWait), std::move(gate)));
    return true;
}

}  // namespace game
