#pragma once
#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class AudioDevice;
class AudioMixer;

// The audio service of the frame loop: owns the output device and the mixer. At the start of a
// frame it sends the commands of the frame before, lets the null device mix the frame's
// duration, and takes the mixer's newest report, so that every source read during the frame
// answers for the same instant. With useDevice and no working sound card it carries on with
// the null device.
class AudioModule final : public EngineModule {
public:
    explicit AudioModule(bool useDevice);
    ~AudioModule() override;

    AudioMixer& mixer() { return *mixer_; }
    AudioDevice& device() { return *device_; }
    // False when running on the null device, asked for or fallen back to.
    bool hasOutputDevice() const { return realDevice_; }

    void onFrameBegin() override;
    void onFrameEnd() override;
    void onShutdown() override;

private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioMixer> mixer_;
    bool realDevice_ = false;
    bool running_ = false;
};

std::unique_ptr<EngineModule> createAudioModule(bool useDevice);

}  // namespace engine
