/*
 * Appends one text line per device call to calls, so order and repeats stay visible to a test;
 * nothing here clears the list between checks.
 */
#include "sdk/haptics/RecordingHaptics.h"

#include "engine/core/Text.h"

namespace sdk::haptics {

void RecordingHaptics::playImpact(ImpactStyle style) { calls.push_back(std::string("impact ") + toString(style)); }

void RecordingHaptics::playContinuous(float intensity, float sharpness, float durationSeconds) {
    using engine::text::formatFloat;
    // Intensity, sharpness, then seconds.
    calls.push_back("continuous " + formatFloat(intensity, 3) + " " + formatFloat(sharpness, 3) + " " +
                    formatFloat(durationSeconds, 3));
}

void RecordingHaptics::stopContinuous() { calls.push_back("stop"); }

}  // namespace sdk::haptics
