#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::advance(double seconds) {
    if (!mixer_ || seconds <= 0) return;
    elapsed_ += seconds;
    // Counting from the start rather than adding each frame's share keeps rounding from
    // building up over a long song.
    int64_t target = int64_t(std::floor(elapsed_ * kSampleRate + 1e-6));
    while (framesMixed_ < target) {
        int frames = int(std::min<int64_t>(kBlockFrames, target - framesMixed_));
        mixer_->render(block_.data(), frames, elapsed_);
        if (recording_) recorded_.insert(recorded_.end(), block_.begin(), block_.begin() + frames * 2);
        framesMixed_ += frames;
    }
}

}  // namespace engine
