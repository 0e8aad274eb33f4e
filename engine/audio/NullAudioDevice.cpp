#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::advance(double seconds) {
    if (!mixer_ || seconds <= 0) return;
    // Counting from the start rather than adding each frame's share keeps rounding from
    // building up over a long song.
    // The frame's commands were given at the end of the time mixed so far, part of a sample
    // past its last whole sample.
    double phase = unmixedFraction();
    elapsed_ += seconds;
    int64_t target = int64_t(std::floor(elapsed_ * kSampleRate + 1e-6));
    while (framesMixed_ < target) {
        int frames = int(std::min<int64_t>(kBlockFrames, target - framesMixed_));
        mixer_->render(block_.data(), frames, elapsed_, phase);
        phase = 0;
        if (recording_) recorded_.insert(recorded_.end(), block_.begin(), block_.begin() + frames * 2);
        framesMixed_ += frames;
    }
}

}  // namespace engine

namespace engine {

double NullAudioDevice::unmixedFraction() const {
    return std::max(0.0, elapsed_ * kSampleRate - double(framesMixed_));
}

}  // namespace engine
