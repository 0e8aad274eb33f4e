#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// A side-to-side sway of a world object about x = 0: x = amplitude x cos((game time + phase) x
// speed). Each enable draws a new phase and flips the direction with even odds.
class MovingLoop : public engine::Component {
public:
    float amplitude = 3;  // half the width of the sway
    float speed = 2;      // radians a second; the sign is the direction
    float phase = 0;      // seconds, drawn at enable
    float offsetX = 0;    // the last x written

    static void Fields(engine::FieldList<MovingLoop>& f) {
        f("amplitude", &MovingLoop::amplitude)("speed", &MovingLoop::speed)("phase", &MovingLoop::phase)(
            "offsetX", &MovingLoop::offsetX);
    }

    void OnEnable() override;
    void Update() override;

    // The two steps shared with the interface sway. A still sway (speed 0) keeps phase 0,
    // where a division by the speed would leave no number at all.
    static void DrawPhaseAndDirection(float& phase, float& speed);
    static float SwayX(float amplitude, float speed, float phase);
};

}  // namespace game
