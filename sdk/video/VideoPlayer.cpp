/*
 * Plays a clip by moving time_ forward with game time; the picture is worked out from time_ on
 * request, while the sound runs by itself in an AudioSource. Play loads the clip and starts the
 * sound, Update advances the time and handles pausing and the end, and Stop rewinds.
 */
#include "sdk/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace sdk::video {

bool VideoPlayer::loadClip() {
    // A failed load leaves loaded_ null, so the next call tries the same path again.
    if (loaded_ && loadedPath_ == clip) return true;
    loaded_.reset();
    loadedPath_ = clip;
    if (clip.empty()) return false;
    loaded_ = engine::Resources::TryLoad<VideoClip>(clip);
    return loaded_ != nullptr;
}

void VideoPlayer::Play() {
    if (!loadClip()) {
        std::string reason = clip.empty() ? "no clip is set" : "the clip '" + clip + "' cannot be loaded";
        engine::Log::Error("VideoPlayer on " + describe() + ": " + reason);
        playing_ = false;
        errorReceived.invoke(*this, reason);
        return;
    }
    // After a full run time_ rests at the length, so playing again must rewind first. Play during
    // playback changes neither time nor sound.
    if (!playing_ && time_ >= loaded_->length()) time_ = 0;
    if (!playing_) startSound();
    playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
    stopSound();
}

void VideoPlayer::startSound() {
    soundPausedByGame_ = false;
    if (loaded_->audioClip.empty()) return;
    auto sound = engine::Resources::Load<engine::AudioClip>(loaded_->audioClip);
    if (!sound) return;  // the film plays silent; Resources said why
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    source->setClip(sound);
    source->setTime(float(time_));
    source->Play();
}

void VideoPlayer::stopSound() {
    soundPausedByGame_ = false;
    if (!loaded_ || loaded_->audioClip.empty()) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->Stop();
}

double VideoPlayer::clipLength() { return loadClip() ? loaded_->length() : 0; }

std::string VideoPlayer::currentFrame() const {
    if (!playing_ || !loaded_ || loaded_->frames.empty()) return {};
    // At 12 frames a second, 0.3 s gives 3.6, so frame 3. The min below keeps a rounded-up product
    // inside the list.
    size_t index = size_t(std::floor(time_ * loaded_->frameRate));
    return loaded_->frames[std::min(index, loaded_->frames.size() - 1)];
}

void VideoPlayer::Update() {
    if (!playing_ || !loaded_) return;
    if (!loaded_->audioClip.empty()) {
        if (auto* source = GetComponent<engine::AudioSource>()) {
            bool paused = engine::Time::timeScale() <= 0;
            // The flag makes Pause and UnPause run only when the time scale crosses zero, not each
            // frame.
            if (paused && !soundPausedByGame_) source->Pause();
            if (!paused && soundPausedByGame_) source->UnPause();
            soundPausedByGame_ = paused;
        }
    }
    time_ += engine::Time::deltaTime();
    if (time_ < loaded_->length()) return;
    time_ = loaded_->length();
    playing_ = false;
    stopSound();
    // Raised last, with the state settled, so a handler may call Play to loop; stopping afterwards
    // would cut the new run's sound.
    loopPointReached.invoke(*this);
}

}  // namespace sdk::video
