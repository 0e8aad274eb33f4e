#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// A one-shot action of a stage or screen: a music-time trigger, a beat, a control or an
// animation event fires it through Trigger. A plain one does nothing, so a scene can hold a
// place in a list of actions with it.
class DoTrigger : public engine::Component {
public:
    virtual void Trigger() {}
    // Makes Trigger callable by name from a control's listener and from a clip's event, on
    // every kind of action; once.
    static void RegisterActions();
};

}  // namespace game
