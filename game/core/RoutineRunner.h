#pragma once
#include "engine/time/Routine.h"

namespace game {

// A home for routines started by code that owns no component: each routine gets a scene
// object of its own that survives scene changes and goes away when the routine ends.
class RoutineRunner {
public:
    // The handle is the wrapper's: it finishes after the routine has ended and the removal of
    // its object has been asked for.
    static engine::RoutineHandle StartRoutine(engine::Routine iterationResult);
};

}  // namespace game
