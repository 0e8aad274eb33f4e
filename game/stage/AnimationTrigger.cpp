/*
 * Checks for the parameter on every call, so animators may appear or vanish between two triggers.
 */
#include "game/stage/AnimationTrigger.h"

#include "game/core/MiscUtils.h"

namespace game {

void AnimationTrigger::Trigger() {
    for (auto& entry : animators) {
        engine::Animator* animator = entry.get();
        if (animator && MiscUtils::HasAnimatorParameter(triggerName, animator)) animator->SetTrigger(triggerName);
    }
}

}  // namespace game
