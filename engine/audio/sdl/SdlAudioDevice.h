#pragma once
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The sound card through SDL: float stereo at the device's own rate (the mixer resamples), our
// mixer called from SDL's audio thread. Opening logs the driver, the format and how long a
// mixed sample takes to be heard.
class SdlAudioDevice final : public AudioDevice {
public:
    // None, with the reason logged, when SDL has no audio device to give.
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;

    int sampleRate() const override { return rate_; }
    int latencyFrames() const override { return latencyFrames_; }
    void start(AudioMixer& mixer) override;
    void stop() override;
    const char* name() const override { return driver_.c_str(); }
    int bufferFrames() const { return bufferFrames_; }

private:
    SdlAudioDevice() = default;
    static void callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    AudioMixer* mixer_ = nullptr;
    std::string driver_;
    int rate_ = 0;
    int bufferFrames_ = 0;
    int latencyFrames_ = 0;
    bool started_ = false;
};

}  // namespace engine
