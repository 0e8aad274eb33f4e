#include "game/stage/ParallaxBackground.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameStatic.h"
#include "game/play/GameController.h"

namespace game {
namespace {

GameController* runningController() {
    GameStatic* hub = GameStatic::Instance.get();
    return hub ? hub->gameController.get() : nullptr;
}

}  // namespace

bool ParallaxBackground::findTarget() {
    GameController* controller = runningController();
    engine::GameObject* root = controller ? controller->stageRoot.get() : nullptr;
    if (!root) return false;
    followTarget = root;
    lastTargetPosition = root->transform().position();
    return true;
}

void ParallaxBackground::Start() { findTarget(); }

void ParallaxBackground::Update() {
    if (pendingMove_ == engine::Vector3{}) return;
    transform().setPosition(transform().position() + pendingMove_);
    pendingMove_ = {};
}

void ParallaxBackground::LateUpdate() {
    if (!runningController()) return;
    if (!followTarget && !findTarget()) return;
    engine::Vector3 followed = followTarget->transform().position();
    pendingMove_ = pendingMove_ + (followed - lastTargetPosition) * parallaxEffectMultiplier;
    lastTargetPosition = followed;
}

}  // namespace game
