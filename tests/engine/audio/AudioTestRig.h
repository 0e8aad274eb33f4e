#pragma once
// A headless engine with the audio module on the null device, recording what it mixes.
#include <memory>
#include <string>

#include "TestEngine.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/scene/GameObject.h"

namespace audio_test {

class AudioTestRig {
public:
    AudioTestRig() {
        // A headless engine already mixes on the null device.
        module_ = engine().module<engine::AudioModule>();
        device_ = dynamic_cast<engine::NullAudioDevice*>(&module_->device());
        device_->setRecording(true);
    }

    engine::Engine& engine() { return test_.engine(); }
    testing_support::TestEngine& test() { return test_; }
    engine::AudioModule& module() { return *module_; }
    engine::NullAudioDevice& device() { return *device_; }
    void step(double dt = 1.0 / 60.0) { test_.step(dt); }
    void frames(int count, double dt = 1.0 / 60.0) { test_.frames(count, dt); }

    engine::AudioSource* source(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }

    // Recorded stereo frames [from, from + count).
    float left(int64_t frame) const { return device_->recorded()[size_t(2 * frame)]; }
    float right(int64_t frame) const { return device_->recorded()[size_t(2 * frame + 1)]; }
    int64_t recordedFrames() const { return int64_t(device_->recorded().size() / 2); }

private:
    testing_support::TestEngine test_;
    engine::AudioModule* module_ = nullptr;
    engine::NullAudioDevice* device_ = nullptr;
};

}  // namespace audio_test
