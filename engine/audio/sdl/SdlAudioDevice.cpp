#include "engine/audio/sdl/SdlAudioDevice.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // SDL converts to the card's sample format and channel count; the rate and block size are
    // the card's choice, since we resample ourselves.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->device_ == 0) {
        Log::Warning(std::string("Audio: no output device could be opened: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    device->driver_ = driver ? driver : "sdl";
    device->rate_ = have.freq;
    device->bufferFrames_ = have.samples;
    // The block being mixed is heard once the block ahead of it has played out: two blocks.
    device->latencyFrames_ = 2 * int(have.samples);
    char line[256];
    std::snprintf(line, sizeof line,
                  "Audio: opened the '%s' output at %d Hz, %d channels, %d-sample blocks; a mixed sample is heard "
                  "about %.1f ms later",
                  device->driver_.c_str(), have.freq, int(have.channels), int(have.samples),
                  1000.0 * device->latencyFrames_ / have.freq);
    Log::Info(line);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    stop();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::start(AudioMixer& mixer) {
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    started_ = true;
}

void SdlAudioDevice::stop() {
    if (!started_) return;
    SDL_PauseAudioDevice(device_, 1);
    // Taking the device lock waits for a callback in progress; none runs after this.
    SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(device_);
    started_ = false;
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    int frames = length / int(sizeof(float) * AudioMixer::kChannels);
    if (!device->mixer_) {
        SDL_memset(stream, 0, size_t(length));
        return;
    }
    device->mixer_->render(out, frames, AudioMixer::steadySeconds());
}

}  // namespace engine
