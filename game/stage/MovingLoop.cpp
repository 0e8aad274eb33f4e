/*
 * Sways an object's world x along a cosine of game time, keeping y and z; the phase draw and the
 * formula are static, so they need no instance.
 */
#include "game/stage/MovingLoop.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void MovingLoop::DrawPhaseAndDirection(float& phase, float& speed) {
    float draw = engine::Random::value();
    // SwayX multiplies the phase by the speed again, so a draw of 0.5 at speed 2 gives 0.25 s and
    // shifts the angle by 0.5 radians.
    phase = speed == 0 ? 0 : draw / speed;
    if (engine::Random::value() <= 0.5f) speed = -speed;
}

float MovingLoop::SwayX(float amplitude, float speed, float phase) {
    float c = std::cos((float(engine::Time::time()) + phase) * speed);
    float t = (c + 1) * 0.5f;
    return -amplitude + (amplitude - -amplitude) * t;
}

void MovingLoop::OnEnable() { DrawPhaseAndDirection(phase, speed); }

void MovingLoop::Update() {
    offsetX = SwayX(amplitude, speed, phase);
    engine::Vector3 p = transform().position();
    transform().setPosition({offsetX, p.y, p.z});
}

}  // namespace game
