/*
 * Turns linear progress into eased progress with plain float arithmetic and no stored state. Most
 * families are written once, as an in curve, and evaluate derives the other two shapes through out
 * and inOut; bounce is the reverse, built from its out curve, and a few sine, quad and elastic
 * shapes have direct formulas. The name table is tied to the enum by position.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the back eases: about 10 % past the target.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas with the same steepness, each shifted to its own centre. The added constants are
// the low points of the later arcs (0.75, 0.9375, 0.984375), chosen so that neighbours meet at 1:
// at t = 2/d the second arc gives 0.25 + 0.75.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The guard makes the ends exact, since the formula alone leaves about -0.0005 at t = 0. The
// quarter-period shift s puts the sine at -1 when t is 1, so the curve lands on 1.
float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = kElasticPeriod / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod);
}

float outElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float s = kElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

// In-out from an in curve: the first half runs the in curve, the second its mirror.
template <class In>
float inOut(In in, float t) {
    // With a quadratic in curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875; the halves meet at 0.5 because in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

template <class In>
float out(In in, float t) {
    return 1 - in(1 - t);
}

float inPower(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

// Indexed by the enum's value, so the order must match Ease exactly: Linear, then ten families of
// three.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float Easing::evaluate(Ease ease, float t) {
    // Pins both ends against rounding and keeps the lambdas' input within 0..1, which the square
    // root in circ relies on.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); };
    auto bounce = [](float x) { return 1 - outBounce(1 - x); };
    auto power = [](int p) { return [p](float x) { return inPower(x, p); }; };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return sine(t);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return inOut(power(2), t);
        case Ease::InCubic: return inPower(t, 3);
        case Ease::OutCubic: return out(power(3), t);
        case Ease::InOutCubic: return inOut(power(3), t);
        case Ease::InQuart: return inPower(t, 4);
        case Ease::OutQuart: return out(power(4), t);
        case Ease::InOutQuart: return inOut(power(4), t);
        case Ease::InQuint: return inPower(t, 5);
        case Ease::OutQuint: return out(power(5), t);
        case Ease::InOutQuint: return inOut(power(5), t);
        case Ease::InExpo: return expo(t);
        case Ease::OutExpo: return out(expo, t);
        case Ease::InOutExpo: return inOut(expo, t);
        case Ease::InCirc: return circ(t);
        case Ease::OutCirc: return out(circ, t);
        case Ease::InOutCirc: return inOut(circ, t);
        case Ease::InBack: return back(t);
        case Ease::OutBack: return out(back, t);
        case Ease::InOutBack: return inOut(back, t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOut(inElastic, t);
        case Ease::InBounce: return bounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(bounce, t);
    }
    // A value outside the enum falls through to linear, matching the fallback in name.
    return t;
}

std::string_view Easing::name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : "Linear";
}

}  // namespace engine
