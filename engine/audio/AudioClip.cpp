/*
 * Copies the sound's facts out of the PCM data at construction, so they stay readable after
 * UnloadAudioData().
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmData> pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {
    if (pcm_) {
        channels_ = pcm_->channels;
        frequency_ = pcm_->frequency;
        frames_ = pcm_->frames();
    }
}

void AudioClip::UnloadAudioData() { pcm_.reset(); }

}  // namespace engine
