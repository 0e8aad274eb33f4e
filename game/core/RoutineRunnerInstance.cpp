#include "game/core/RoutineRunnerInstance.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {
namespace {

// Lives in the wrapper's frame: whether the wrapper runs out or is stopped (or its object is
// torn down), leaving the frame removes the runner object, so none is ever left behind.
struct RemoveObjectOnExit {
    engine::Ref<engine::GameObject> object;
    explicit RemoveObjectOnExit(engine::GameObject* o) : object(o) {}
    RemoveObjectOnExit(const RemoveObjectOnExit&) = delete;
    RemoveObjectOnExit& operator=(const RemoveObjectOnExit&) = delete;
    ~RemoveObjectOnExit() {
        if (engine::GameObject* o = object.get(); o && !o->isDestroying()) engine::GameObject::Destroy(o);
    }
};

}  // namespace

void RoutineRunnerInstance::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

engine::RoutineHandle RoutineRunnerInstance::ProcessWork(engine::Routine iterationResult) {
    return StartRoutine(DestroyWhenComplete(std::move(iterationResult)));
}

engine::Routine RoutineRunnerInstance::DestroyWhenComplete(engine::Routine iterationResult) {
    RemoveObjectOnExit removal(gameObject());
    // Started as a routine of its own rather than awaited inside this one, so that a failure
    // in it ends it alone and this wrapper still gets to remove the object.
    engine::RoutineHandle work = StartRoutine(std::move(iterationResult));
    co_await work;
}

}  // namespace game
