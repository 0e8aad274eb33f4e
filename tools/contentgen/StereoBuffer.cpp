/*
 * Mixes, scales and measures two-channel sample buffers, and turns a pan position into a gain for
 * each channel.
 */
#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

StereoBuffer::StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

// Only the overlapping length is mixed, so a longer source loses its tail.
void StereoBuffer::mixIn(const StereoBuffer& other, float gain) {
    const std::size_t n = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += other.left[i] * gain;
        right[i] += other.right[i] * gain;
    }
}

void StereoBuffer::scale(float gain) {
    for (auto& s : left) s *= gain;
    for (auto& s : right) s *= gain;
}

float StereoBuffer::peak() const {
    float p = 0.0f;
    for (float s : left) p = std::max(p, std::fabs(s));
    for (float s : right) p = std::max(p, std::fabs(s));
    return p;
}

PanGains::PanGains(float pan) {
    // Maps pan to 0 to 90 degrees; the centre gives 45, where the factor √2 makes both gains 1.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
}

}  // namespace contentgen
