#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Ref.h"
#include "game/stage/DoTrigger.h"

namespace game {

// Sets one named trigger on each of its state machines that has a parameter of exactly that
// name, in list order; the others, and missing ones, are passed over without a word, since a
// template may leave out any trigger.
class AnimationTrigger : public DoTrigger {
public:
    std::vector<engine::Ref<engine::Animator>> animators;
    std::string triggerName;

    static void Fields(engine::FieldList<AnimationTrigger>& f) { TriggerFields(f); }
    // The same fields for the kinds built on this one.
    template <class T>
    static void TriggerFields(engine::FieldList<T>& f) {
        f("animators", static_cast<std::vector<engine::Ref<engine::Animator>> T::*>(&T::animators))(
            "triggerName", static_cast<std::string T::*>(&T::triggerName));
    }

    void Trigger() override;
};

}  // namespace game
