#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class AudioClip;

// Plays a clip on an object: the song's tracks, the menu music, effects. Its position is kept
// by the mixer in samples of the clip, so time() is exact to the sample and two sources
// started, paused, moved or sped up in the same frame stay in step. time() answers for the
// moment this frame's sound is heard. Effects played with PlayOneShot overlap each other and
// the clip, follow the source's volume and pitch, and count as playing. Disabling the source
// stops it; with playOnAwake it starts again when enabled.
class AudioSource final : public Component {
public:
    static void Fields(FieldList<AudioSource>& f);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops what the source was playing (effects ring on).
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1
    // Playback rate: 1.5 plays half as fast again, higher in tone. 0..3.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start, or from the time set while stopped; a paused source resumes instead.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // The clip once over whatever plays, at volume × volumeScale, without becoming the clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip when the mixer's clock (AudioSettings::dspTime) reaches this time. Play
    // clears it.
    void SetScheduledEndTime(double dspTime);

    bool isPlaying() const;
    // One-shots this source has started, and the clip of the latest: how a test counts the
    // effects a game played on a pool of sources.
    int oneShotsStarted() const { return oneShotsStarted_; }
    const std::shared_ptr<AudioClip>& lastOneShot() const { return lastOneShot_; }
    // Seconds into the clip, independent of pitch.
    float time() const;
    void setTime(float seconds);
    int timeSamples() const;
    void setTimeSamples(int samples);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceHandle voice;
        float volumeScale = 1;
    };

    VoiceParams paramsFor(float volumeScale, bool withEnd) const;
    void pushParams();
    void setPosition(int64_t frame);
    int64_t position() const;
    void dropEndedOneShots();
    void forgetEndedVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    VoiceHandle voice_;
    int64_t startFrame_ = 0;  // 32.32; where Play begins while the source is stopped
    int64_t endDspFrame_ = -1;
    std::vector<OneShot> oneShots_;
    int oneShotsStarted_ = 0;
    std::shared_ptr<AudioClip> lastOneShot_;
};

}  // namespace engine
