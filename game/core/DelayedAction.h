#pragma once
#include <functional>

#include "engine/time/Routine.h"
#include "game/core/SingletonComponent.h"

namespace game {

// Runs an action after some seconds of game time, for code with no component to wait on.
// One instance, kept across scene changes; its waits go with it.
class DelayedAction : public SingletonComponent<DelayedAction> {
public:
    // Game time: a slowed game waits longer, a stopped one (time scale 0) never fires.
    // func may be empty: then the wait runs and nothing happens.
    void PlayAfterTime(float seconds, std::function<void()> func);

private:
    engine::Routine WaitAndInvoke(float time, std::function<void()> func);
};

}  // namespace game
