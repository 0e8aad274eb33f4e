#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

AudioModule::AudioModule(bool useDevice) {
    if (useDevice) {
        device_ = SdlAudioDevice::open();
        if (device_) realDevice_ = true;
        else Log::Warning("Audio: carrying on without sound on the null device");
    }
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    mixer_ = std::make_unique<AudioMixer>(device_->sampleRate(), device_->latencyFrames());
    mixer_->makeCurrent();
    // A run that asks for no sound card is a headless one: a song's tracks must be ready at the
    // same frame every run, so a decode is waited for when it is first asked about.
    AudioClipRequest::SetWaitForDecode(!useDevice);
    device_->start(*mixer_);
    running_ = true;
}

AudioModule::~AudioModule() {
    onShutdown();
    AudioClipRequest::SetWaitForDecode(false);
}

void AudioModule::onFrameBegin() {
    if (!running_) return;
    mixer_->publish();
    if (!realDevice_) device_->advance(Time::unscaledDeltaTime());
    mixer_->refresh(AudioMixer::steadySeconds(), device_->unmixedFraction());
}

void AudioModule::onFrameEnd() {
    if (!running_) return;
    mixer_->publish();
    mixer_->collectGarbage();
}

void AudioModule::onShutdown() {
    if (!running_) return;
    device_->stop();
    running_ = false;
}

std::unique_ptr<EngineModule> createAudioModule(bool useDevice) { return std::make_unique<AudioModule>(useDevice); }

}  // namespace engine
