/*
 * Turns a component's settings and calls into commands for mixer voices: one voice for the clip
 * and one for each overlapping effect. Setting changes go through pushParams, which resends whole
 * parameter sets to the voices held. The mixer keeps the position while the clip's voice lives;
 * otherwise startFrame_ holds where the next Play begins. An ended voice keeps its handle until
 * forgetEndedVoice or dropEndedOneShots gives it back, so methods that start, seek or reschedule
 * call these first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetField.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Used where sound is about to start, so a missing mixer is logged once per run; the other methods
// skip it quietly.
AudioMixer* mixer() {
    AudioMixer* m = AudioMixer::current();
    static bool warned = false;
    if (!m && !warned) {
        Log::Warning("Audio: no mixer is running; sources play nothing");
        warned = true;
    }
    return m;
}

}  // namespace

void AudioSource::Fields(FieldList<AudioSource>& f) {
    f("clip", &AudioSource::clip_)("volume", &AudioSource::volume_)("pitch", &AudioSource::pitch_)("loop", &AudioSource::loop_)(
        "mute", &AudioSource::mute_)("playOnAwake", &AudioSource::playOnAwake_);
}

AudioSource::~AudioSource() = default;

VoiceParams AudioSource::paramsFor(float volumeScale, bool withEnd) const {
    VoiceParams p;
    // The scale has no upper bound, so volume 0.5 at scale 3 gives gain 1.5. The clamp repeats the
    // setter's because Fields exposes the members directly.
    p.gain = mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    p.pitch = std::clamp(pitch_, 0.0f, 3.0f);
    // Effects neither loop nor take the scheduled end; -1 stands for no end.
    p.loop = withEnd && loop_;
    p.endDspFrame = withEnd ? endDspFrame_ : -1;
    return p;
}

void AudioSource::pushParams() {
    AudioMixer* m = AudioMixer::current();
    if (!m) return;
    if (voice_) m->setParams(voice_, paramsFor(1.0f, true));
    for (const OneShot& shot : oneShots_) m->setParams(shot.voice, paramsFor(shot.volumeScale, false));
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (AudioMixer* m = AudioMixer::current(); m && voice_) m->stop(voice_);
    voice_ = {};
    clip_ = std::move(clip);
    // The stored offset counts samples of the old clip, so it can't carry over.
    startFrame_ = 0;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    pushParams();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    pushParams();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushParams();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    pushParams();
}

void AudioSource::forgetEndedVoice() {
    AudioMixer* m = AudioMixer::current();
    if (!voice_ || (m && m->status(voice_).alive)) return;
    if (m) m->stop(voice_);  // frees a voice that came to its end
    voice_ = {};
}

void AudioSource::Play() {
    AudioMixer* m = mixer();
    if (!m || !clip_) return;
    forgetEndedVoice();
    // The handle is now live or empty, which leaves three cases: paused resumes, playing restarts
    // on its own voice, empty starts a new one.
    auto current = m->status(voice_);
    if (current.alive && current.state == VoiceState::Paused) {
        UnPause();
        return;
    }
    if (!clip_->pcm()) {
        Log::Warning("Audio: clip '" + clip_->name() + "' on " + describe() + " was unloaded; nothing plays");
        return;
    }
    // Cleared before the paramsFor calls below, or an end left from the last playback would go out
    // with the new parameters.
    endDspFrame_ = -1;
    if (current.alive) {
        // Playing already: start over from the beginning, on the same voice.
        m->setParams(voice_, paramsFor(1.0f, true));
        m->seek(voice_, 0);
        return;
    }
    voice_ = m->start(clip_->pcm(), paramsFor(1.0f, true), startFrame_, VoiceState::Playing, false);
    // The offset serves one start; the next Play from stopped begins at 0 unless the time is set
    // again.
    startFrame_ = 0;
    if (!voice_) Log::Warning("Audio: every voice is taken; clip '" + clip_->name() + "' on " + describe() + " does not play");
}

void AudioSource::Pause() {
    AudioMixer* m = AudioMixer::current();
    if (!m) return;
    m->setState(voice_, VoiceState::Paused);
    for (const OneShot& shot : oneShots_) m->setState(shot.voice, VoiceState::Paused);
}

void AudioSource::UnPause() {
    AudioMixer* m = AudioMixer::current();
    if (!m) return;
    m->setState(voice_, VoiceState::Playing);
    for (const OneShot& shot : oneShots_) m->setState(shot.voice, VoiceState::Playing);
}

void AudioSource::Stop() {
    AudioMixer* m = AudioMixer::current();
    if (m) {
        m->stop(voice_);
        for (const OneShot& shot : oneShots_) m->stop(shot.voice);
    }
    voice_ = {};
    oneShots_.clear();
    startFrame_ = 0;
}

void AudioSource::dropEndedOneShots() {
    AudioMixer* m = AudioMixer::current();
    std::erase_if(oneShots_, [m](const OneShot& shot) {
        if (m && m->status(shot.voice).alive) return false;
        if (m) m->stop(shot.voice);  // frees a voice that came to its end
        return true;
    });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    AudioMixer* m = mixer();
    if (!m) return;
    if (!clip || !clip->pcm()) {
        Log::Warning("Audio: PlayOneShot on " + describe() + " was given " + (clip ? "an unloaded clip" : "no clip"));
        return;
    }
    // Ended effects give their voices back first, so the new one doesn't compete with them for a
    // voice.
    dropEndedOneShots();
    VoiceHandle voice = m->start(clip->pcm(), paramsFor(volumeScale, false), 0, VoiceState::Playing, true);
    if (!voice) {
        Log::Warning("Audio: every voice is taken; effect '" + clip->name() + "' on " + describe() + " does not play");
        return;
    }
    oneShots_.push_back({voice, volumeScale});
    ++oneShotsStarted_;
    lastOneShot_ = clip;
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    AudioMixer* m = AudioMixer::current();
    if (!m) return;
    // Seconds become output frames: 2.5 s at 48000 Hz is frame 120000. Negative times become 0,
    // since -1 would mean no end. A Play that starts or restarts the clip resets this, so the end
    // has to be scheduled after it.
    endDspFrame_ = std::max<int64_t>(0, std::llround(dspTime * m->outputRate()));
    forgetEndedVoice();
    if (voice_) m->setParams(voice_, paramsFor(1.0f, true));
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = AudioMixer::current();
    if (!m) return false;
    if (m->status(voice_).state == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [m](const OneShot& shot) { return m->status(shot.voice).state == VoiceState::Playing; });
}

int64_t AudioSource::position() const {
    AudioMixer* m = AudioMixer::current();
    if (m) {
        auto s = m->status(voice_);
        if (s.alive) return s.position;
        if (voice_) return 0;  // played to its end
    }
    return startFrame_;
}

void AudioSource::setPosition(int64_t frame) {
    if (!clip_) return;
    frame = std::clamp<int64_t>(frame, 0, int64_t(clip_->samples()) * AudioMixer::kOne);
    // An ended voice must go first, or the seek would be sent to it instead of being stored for
    // the next Play. A paused voice is still live, so it seeks in place.
    forgetEndedVoice();
    AudioMixer* m = AudioMixer::current();
    if (m && voice_) m->seek(voice_, frame);
    else startFrame_ = frame;
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0;
    // Worked out in double and narrowed last: sample 66150 of a 44100 Hz clip gives 1.5 s.
    return float(double(position()) / double(AudioMixer::kOne) / clip_->frequency());
}

void AudioSource::setTime(float seconds) {
    if (!clip_) return;
    setPosition(std::llround(double(std::max(seconds, 0.0f)) * clip_->frequency() * double(AudioMixer::kOne)));
}

// Drops the 32 fraction bits, so position 100.75 reads as 100.
int AudioSource::timeSamples() const { return int(position() >> 32); }

void AudioSource::setTimeSamples(int samples) { setPosition(int64_t(std::max(samples, 0)) * AudioMixer::kOne); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
