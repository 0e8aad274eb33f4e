#pragma once
#include <functional>

#include "engine/time/Routine.h"

namespace game {

// Builds wait-then-act routines for callers that start them on a component of their own.
class DelayExtensions {
public:
    // Not started: until someone starts it, no time is counted and nothing happens. The wait
    // is in game time; func may be empty.
    static engine::Routine WaitAndInvoke(float time, std::function<void()> func);
};

}  // namespace game
