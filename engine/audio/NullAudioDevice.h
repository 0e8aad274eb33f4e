#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The device of headless runs: no sound card, no thread. Each frame it mixes exactly the
// frame's duration of output (the fraction of a sample left over carries into the next frame),
// so a song's playback position follows the frame clock to the sample and every run is the
// same. It can keep what it mixed, for tests that listen to the output.
class NullAudioDevice final : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;

    int sampleRate() const override { return kSampleRate; }
    int latencyFrames() const override { return 0; }
    void start(AudioMixer& mixer) override { mixer_ = &mixer; }
    void stop() override { mixer_ = nullptr; }
    void advance(double seconds) override;
    double unmixedFraction() const override;
    const char* name() const override { return "null"; }

    // Interleaved stereo of everything mixed while recording is on.
    void setRecording(bool recording) { recording_ = recording; }
    const std::vector<float>& recorded() const { return recorded_; }
    void clearRecording() { recorded_.clear(); }
    int64_t framesMixed() const { return framesMixed_; }

private:
    static constexpr int kBlockFrames = 1024;

    AudioMixer* mixer_ = nullptr;
    double elapsed_ = 0;
    int64_t framesMixed_ = 0;
    bool recording_ = false;
    std::vector<float> block_ = std::vector<float>(std::size_t(kBlockFrames) * 2);
    std::vector<float> recorded_;
};

}  // namespace engine
