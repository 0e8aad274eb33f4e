/*
 * Turns a frequency and q into filter coefficients; the filter's past samples are left alone, so a
 * sweep continues without a restart.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

#include "StereoBuffer.h"

namespace contentgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Radians per sample. The clamp keeps the angle between 0 and pi, where the sine, and with it
// alpha, is positive for a positive q.
double omega(float hz) {
    return 2.0 * kPi * std::clamp(static_cast<double>(hz), 10.0, kSampleRate * 0.45) / kSampleRate;
}
}  // namespace

// Dividing by a0 here spares process() that term.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

void Biquad::lowpass(float hz, float q) {
    const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(float hz, float q) {
    const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(float hz, float q) {
    const double w = omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

}  // namespace contentgen
