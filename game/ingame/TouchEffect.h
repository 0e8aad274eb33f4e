#pragma once
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

// The burst on a PERFECT tap, coloured after the note's lane. Pooled by the gameplay
// controller: one object serves many bursts and keeps the colour of its last one.
class TouchEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Color> colorLane;  // one a lane, lane 0 first

    static void Fields(engine::FieldList<TouchEffect>& f) {
        f("particle", &TouchEffect::particle)("colorLane", &TouchEffect::colorLane);
    }

    // Colours the next burst; the caller plays it. A lane without a colour keeps the last one.
    void SetColorId(int lane);
};

}  // namespace game
