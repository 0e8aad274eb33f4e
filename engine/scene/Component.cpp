/*
 * Connects a component to its surroundings: enabling and starting routines go through its object's
 * scene to the World, while stopping goes to the current RoutineScheduler.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::typeName() const { return type_->name; }

void Component::setEnabled(bool enabled) {
    // Setting the same value again must not notify the World twice. Outside a scene just the flag
    // changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->world().componentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A refused start returns an empty handle and the routine is dropped without running a step.
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("A routine could not be started because " + describe() + " is not active");
        return {};
    }
    return gameObject_->scene()->world().routines().start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // With no current scheduler there is nothing to stop, so the call does nothing.
    if (auto* scheduler = RoutineScheduler::current()) scheduler->stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* scheduler = RoutineScheduler::current()) scheduler->stopAll(*this);
}

std::string Component::describe() const {
    return (gameObject_ ? gameObject_->name() : std::string("?")) + " (" + (type_ ? type_->name : "Component") + ")";
}

}  // namespace engine
