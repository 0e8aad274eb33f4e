#pragma once
#include <memory>
#include <string>

#include "engine/audio/PcmData.h"

namespace engine {

enum class AudioDataLoadState { Unloaded, Loaded };

// A decoded sound: a song track, an effect or a voice blip. Its length is exact to the sample
// (an mp3's encoder delay and padding are already trimmed), so sample 0 is time 0 of the sound.
// Releasing the data leaves the clip's facts (length, rate, channels) readable; sources that
// were playing it finish on their own copy of the reference.
class AudioClip {
public:
    AudioClip(std::string name, std::shared_ptr<const PcmData> pcm);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return int(frames_); }
    // Seconds.
    float length() const { return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.0f; }
    AudioDataLoadState loadState() const { return pcm_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded; }

    void UnloadAudioData();

    // Empty once unloaded.
    const std::shared_ptr<const PcmData>& pcm() const { return pcm_; }

private:
    std::string name_;
    std::shared_ptr<const PcmData> pcm_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
};

}  // namespace engine
