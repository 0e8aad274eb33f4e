#include "game/stage/DoTrigger.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/ui/UiActions.h"

namespace game {

void DoTrigger::RegisterActions() {
    static const bool registered = [] {
        // Registered on the base: a listener or an event reaches each kind's own override.
        engine::UiActions::Register<DoTrigger>("Trigger", &DoTrigger::Trigger);
        engine::AnimationEvents::Register<DoTrigger>("Trigger", &DoTrigger::Trigger);
        return true;
    }();
    (void)registered;
}

}  // namespace game
