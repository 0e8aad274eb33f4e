/*
 * LateUpdate measures how far the stage root has moved since its last look and adds a share of
 * that to pendingMove_, which the next Update applies and clears.
 */
#include "game/stage/ParallaxBackground.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stage/StageHost.h"

namespace game {
namespace {

StageHost* runningController() { return StageHost::OfHub(); }

}  // namespace

bool ParallaxBackground::findTarget() {
    StageHost* controller = runningController();
    engine::GameObject* root = controller ? controller->stageRootObject() : nullptr;
    if (!root) return false;
    followTarget = root;
    // Measuring starts from where the root is now, so the first difference is zero and the layer
    // does not jump.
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
    // With a multiplier of 0.5, a root move of 2 in x owes the layer 1.
    pendingMove_ = pendingMove_ + (followed - lastTargetPosition) * parallaxEffectMultiplier;
    lastTargetPosition = followed;
}

}  // namespace game
