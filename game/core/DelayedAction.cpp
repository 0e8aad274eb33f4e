/*
 * Builds the wait through DelayExtensions and starts it on this component, since the routine does
 * nothing until someone starts it.
 */
#include "game/core/DelayedAction.h"

#include "game/core/DelayExtensions.h"

namespace game {

void DelayedAction::PlayAfterTime(float seconds, std::function<void()> func) {
    StartRoutine(WaitAndInvoke(seconds, std::move(func)));
}

engine::Routine DelayedAction::WaitAndInvoke(float time, std::function<void()> func) {
    return DelayExtensions::WaitAndInvoke(time, std::move(func));
}

}  // namespace game
