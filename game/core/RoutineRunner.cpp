#include "game/core/RoutineRunner.h"

#include "engine/scene/GameObject.h"
#include "game/core/RoutineRunnerInstance.h"

namespace game {

engine::RoutineHandle RoutineRunner::StartRoutine(engine::Routine iterationResult) {
    engine::GameObject* object = engine::GameObject::Create("RoutineRunner");
    if (!object) return {};  // no scene is loaded; Create said so
    // The component keeps its object across scene changes from its Awake on.
    auto* runner = object->AddComponent<RoutineRunnerInstance>();
    return runner->ProcessWork(std::move(iterationResult));
}

}  // namespace game
