/*
 * Gates haptic calls behind the on/off switch and cleans their values before passing them to the
 * device's play and stop methods.
 */
#include "sdk/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace sdk::haptics {
namespace {

// NaN and infinity become 0, because clamping would let NaN through.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

const char* toString(ImpactStyle style) {
    switch (style) {
        case ImpactStyle::Light: return "light";
        case ImpactStyle::Medium: return "medium";
        case ImpactStyle::Heavy: return "heavy";
    }
    return "?";
}

void Haptics::impact(ImpactStyle style) {
    if (enabled_.load()) playImpact(style);
}

void Haptics::continuous(float intensity, float sharpness, float durationSeconds) {
    if (!enabled_.load()) return;
    if (!std::isfinite(durationSeconds) || durationSeconds <= 0) return;
    playContinuous(unit(intensity), unit(sharpness), durationSeconds);
}

void Haptics::stop() {
    if (enabled_.load()) stopContinuous();
}

void Haptics::setEnabled(bool enabled) {
    // The exchange returns the previous state, so setting the same value again neither logs nor
    // stops anything.
    bool was = enabled_.exchange(enabled);
    if (was == enabled) return;
    engine::Log::Info(std::string("Haptics: switched ") + (enabled ? "on" : "off"));
    // Calls the device directly, because stop() does nothing once the switch is off.
    if (!enabled) stopContinuous();
}

}  // namespace sdk::haptics
