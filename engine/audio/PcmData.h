#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Decoded sound as the mixer reads it: 16-bit samples, interleaved, one or two channels, at the
// rate of the file it came from (the mixer resamples while it plays). Shared read-only between
// the clip, the main-thread voice table and the audio thread, and never changed once made.
struct PcmData {
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;

    int64_t frames() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
};

}  // namespace engine
