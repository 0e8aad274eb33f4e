/*
 * Shakes a vector by walking through a list of offsets drawn in advance. assign fills the list,
 * startup samples the resting value, and render interpolates between neighbouring offsets and
 * passes the sum to the setter. Instances from make come from a pool, so assign must set up
 * everything a previous use cleared.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/TweenPool.h"

namespace engine {

ShakeTween::ShakeTween(Getter get, Setter set, Settings settings, std::mt19937& random) {
    assign(std::move(get), std::move(set), settings, random);
}

std::shared_ptr<ShakeTween> ShakeTween::make(Getter get, Setter set, Settings settings, std::mt19937& random) {
    std::shared_ptr<ShakeTween> tween = TweenPool<ShakeTween>::take();
    tween->assign(std::move(get), std::move(set), settings, random);
    return tween;
}

void ShakeTween::clear() {
    Tween::clear();
    get_ = nullptr;
    set_ = nullptr;
    offsets_.clear();
}

void ShakeTween::returnToPool(std::shared_ptr<Tween>&& self) {
    TweenPool<ShakeTween>::put(std::static_pointer_cast<ShakeTween>(std::move(self)));
}

void ShakeTween::assign(Getter get, Setter set, Settings settings, std::mt19937& random) {
    get_ = std::move(get);
    set_ = std::move(set);
    settings_ = settings;
    settings_.duration = std::max(0.0f, settings_.duration);
    settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
    // The jumps are drawn now, from the library's seeded generator, so a test that seeds it sees
    // the same shake every run.
    int jumps = std::max(2, int(std::max(0, settings_.vibrato) * settings_.duration));
    // Index 0 and the last index stay zero: 10 a second for 1 s gives 11 entries, with 1 to 9
    // filled below.
    offsets_.assign(size_t(jumps) + 1, Vector3{});
    std::uniform_real_distribution<float> turn(-settings_.randomness, settings_.randomness);
    std::uniform_real_distribution<float> firstAngle(0, 360);
    float angle = firstAngle(random);
    for (int i = 1; i < jumps; ++i) {
        // At least two jumps keeps this divisor above zero. With 10 jumps the fade runs from 1
        // down to 1/9.
        float fade = settings_.fadeOut ? 1 - float(i - 1) / float(jumps - 1) : 1;
        float radians = angle * std::numbers::pi_v<float> / 180;
        Vector3 s = settings_.strength * fade;
        offsets_[size_t(i)] = {s.x * std::cos(radians), s.y * std::sin(radians), s.z * std::cos(radians)};
        // Half a turn plus a random deviation throws the next offset to roughly the other side.
        angle += 180 + turn(random);
    }
}

void ShakeTween::startup() { start_ = get_ ? get_() : Vector3{}; }

void ShakeTween::render(int, float t) {
    // Also covers a cleared shake, whose empty offsets_ would make the size arithmetic below wrap
    // around.
    if (!set_) return;
    float eased = std::clamp(Easing::evaluate(ease, t), 0.0f, 1.0f);
    float along = eased * float(offsets_.size() - 1);
    // The cap keeps i + 1 valid when eased is 1; an along of 2.5 lies midway between offsets 2 and
    // 3.
    size_t i = std::min(size_t(along), offsets_.size() - 2);
    float f = along - float(i);
    Vector3 offset = offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
    set_(t >= 1 ? start_ : start_ + offset);
}

}  // namespace engine
