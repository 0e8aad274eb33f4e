#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "sdk/video/VideoClip.h"

namespace sdk::video {

// Plays a film on its object: Play starts the clip from its start, Stop ends it and goes back
// to the start. It runs on game time, so a paused game pauses the picture and its sound. When
// the clip has played to its end the player stops and raises loopPointReached. A clip that
// cannot be loaded raises errorReceived with the reason, and nothing plays. The clip's sound
// plays through an AudioSource on the same object (added when missing); the picture goes to
// the target camera, drawn by the renderer from currentFrame().
class VideoPlayer : public engine::Component {
public:
    static void Fields(engine::FieldList<VideoPlayer>& f) { f("clip", &VideoPlayer::clip); }

    std::string clip;  // resource path of the ".video" file
    engine::Ref<engine::Object> targetCamera;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds of the clip, 0 when there is none (it is loaded when first asked).
    double clipLength();
    double time() const { return time_; }
    // The frame on screen (resource path), empty when nothing plays.
    std::string currentFrame() const;

    engine::Event<VideoPlayer&> loopPointReached;
    engine::Event<VideoPlayer&, const std::string&> errorReceived;

    void Update() override;

private:
    bool loadClip();
    void startSound();
    void stopSound();

    std::shared_ptr<VideoClip> loaded_;
    std::string loadedPath_;
    bool playing_ = false;
    bool soundPausedByGame_ = false;
    double time_ = 0;
};

}  // namespace sdk::video
