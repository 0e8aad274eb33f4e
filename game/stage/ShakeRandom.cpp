#include "game/stage/ShakeRandom.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void ShakeRandom::Start() {
    // A range set the wrong way round in a scene still means the span between the two.
    delay = engine::Random::Range(std::min(minDelay, maxDelay), std::max(minDelay, maxDelay));
    engine::Tweens::sequence()
        .appendInterval(delay)
        .append(engine::Tweens::shakeRotation(transform(), duration, strength, kVibrato, kRandomness, true))
        .setLoops(kLoops, engine::LoopType::Restart)
        // Sequences ease their whole timeline by default, which would cut the pause short.
        .setEase(engine::Ease::Linear)
        .setId(this);
}

void ShakeRandom::OnDestroy() { engine::Tweens::kill(this); }

}  // namespace game
