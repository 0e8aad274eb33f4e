#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

// The component on a runner object: it keeps its object across scene changes and removes it
// once the routine it was given has ended, however it ended (ran out, failed or was stopped).
class RoutineRunnerInstance : public engine::Component {
public:
    // Starts the wrapper of DestroyWhenComplete on this component and returns its handle.
    engine::RoutineHandle ProcessWork(engine::Routine iterationResult);
    // The wrapper, not yet started: runs the routine on this component, waits for its end,
    // then removes this object.
    engine::Routine DestroyWhenComplete(engine::Routine iterationResult);

    void Awake() override;
};

}  // namespace game
