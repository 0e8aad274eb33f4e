#pragma once
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// A decoration that shakes about its angle now and then: a pause drawn once at start, then a
// fading rotation shake, the two repeated (the same pause every time). Its tweens die with it.
class ShakeRandom : public engine::Component {
public:
    static constexpr int kVibrato = 10;
    static constexpr float kRandomness = 90;
    static constexpr int kLoops = 1000;

    float minDelay = 3;  // seconds
    float maxDelay = 6;
    float duration = 1;  // seconds of one shake
    float delay = 4;     // the pause, drawn at start
    engine::Vector3 strength{0, 0, 70};  // degrees; only z turns

    static void Fields(engine::FieldList<ShakeRandom>& f) {
        f("minDelay", &ShakeRandom::minDelay)("maxDelay", &ShakeRandom::maxDelay)("duration", &ShakeRandom::duration)(
            "delay", &ShakeRandom::delay)("strength", &ShakeRandom::strength);
    }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
