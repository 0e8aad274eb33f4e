#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// Turns its object endlessly about the forward axis, one full turn every turnDuration seconds
// at an even speed.
class RotationLoop : public engine::Component {
public:
    static constexpr int kLoops = 10000;

    float turnDuration = 10;  // seconds a turn

    static void Fields(engine::FieldList<RotationLoop>& f) { f("turnDuration", &RotationLoop::turnDuration); }

    void Start() override;
};

}  // namespace game
