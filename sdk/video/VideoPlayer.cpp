#include "sdk/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace sdk::video {

bool VideoPlayer::loadClip() {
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
    if (!playing_ && time_ >= loaded_->length()) time_ = 0;
    playing_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

double VideoPlayer::clipLength() { return loadClip() ? loaded_->length() : 0; }

std::string VideoPlayer::currentFrame() const {
    if (!playing_ || !loaded_ || loaded_->frames.empty()) return {};
    size_t index = size_t(std::floor(time_ * loaded_->frameRate));
    return loaded_->frames[std::min(index, loaded_->frames.size() - 1)];
}

void VideoPlayer::Update() {
    if (!playing_ || !loaded_) return;
    time_ += engine::Time::deltaTime();
    if (time_ < loaded_->length()) return;
    time_ = loaded_->length();
    playing_ = false;
    loopPointReached.invoke(*this);
}

}  // namespace sdk::video
