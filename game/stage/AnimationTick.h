#pragma once
#include "game/stage/AnimationTrigger.h"
#include "game/stage/ITick.h"

namespace game {

// An animation trigger fired on every beat of the clock that lists its object; the tempo
// changes nothing.
class AnimationTick : public AnimationTrigger, public ITick {
public:
    static void Fields(engine::FieldList<AnimationTick>& f) { TriggerFields(f); }

    void Tick(int bpm) override;
};

}  // namespace game
