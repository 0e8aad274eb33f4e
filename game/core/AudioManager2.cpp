#include "game/core/AudioManager2.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"

namespace game {

using engine::AudioClip;
using engine::AudioSource;
using engine::Log;
using engine::Routine;
using engine::StoredSettings;

void AudioManager2::Awake() {
    SingletonComponent<AudioManager2>::Awake();
    // The manager needs a music source on its own object; one made by code gets it here.
    bgmSource = GetComponent<AudioSource>();
    if (!bgmSource) bgmSource = gameObject()->AddComponent<AudioSource>();
    // Applying the volumes also stores them, so from the first run on the three keys exist.
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
}

// --- stored settings -----------------------------------------------------------------------

float AudioManager2::musicVolume() const {
    return StoredSettings::GetFloat(AudioConstants::MusicVolumeKey, kDefaultMusicVolume);
}
void AudioManager2::setMusicVolume(float volume) { StoredSettings::SetFloat(AudioConstants::MusicVolumeKey, volume); }
float AudioManager2::sfxVolume() const {
    return StoredSettings::GetFloat(AudioConstants::SfxVolumeKey, kDefaultSfxVolume);
}
void AudioManager2::setSfxVolume(float volume) { StoredSettings::SetFloat(AudioConstants::SfxVolumeKey, volume); }
float AudioManager2::voiceVolume() const {
    return StoredSettings::GetFloat(AudioConstants::VoicesVolumeKey, kDefaultVoiceVolume);
}
void AudioManager2::setVoiceVolume(float volume) {
    StoredSettings::SetFloat(AudioConstants::VoicesVolumeKey, volume);
}
// Stored as a float; only exactly 1 reads as on, and a first run loops.
bool AudioManager2::bgmISLOOP() const { return StoredSettings::GetFloat(AudioConstants::BgmIsLoopKey, 1.0f) == 1.0f; }
void AudioManager2::setBgmISLOOP(bool isLoop) {
    StoredSettings::SetFloat(AudioConstants::BgmIsLoopKey, isLoop ? 1.0f : 0.0f);
}
float AudioManager2::AllSoundValue() const { return StoredSettings::GetFloat(AudioConstants::AllSoundKey, 1.0f); }
void AudioManager2::setAllSoundValue(float value) { StoredSettings::SetFloat(AudioConstants::AllSoundKey, value); }

float AudioManager2::heardMusicVolume() const { return muted ? 0.0f : musicVolume(); }
float AudioManager2::heardSfxVolume() const { return muted ? 0.0f : sfxVolume(); }
float AudioManager2::heardVoiceVolume() const { return muted ? 0.0f : voiceVolume(); }

// --- volumes and switches ------------------------------------------------------------------

void AudioManager2::ChangeBGMusicVolume(float volume) {
    setMusicVolume(volume);
    if (AudioSource* bgm = bgmSource.get()) bgm->setVolume(heardMusicVolume() * bgmVolumeFactor);
}

void AudioManager2::ChangeSFXVolume(float volume) {
    setSfxVolume(volume);
    for (auto& source : sfxSources)
        if (AudioSource* s = source.get()) s->setVolume(heardSfxVolume());
}

void AudioManager2::ChangeVoiceVolume(float volume) {
    setVoiceVolume(volume);
    for (auto& source : voiceSources)
        if (AudioSource* s = source.get()) s->setVolume(heardVoiceVolume());
}

void AudioManager2::ChangeMasterVolume(float volume) {
    ChangeBGMusicVolume(volume);
    ChangeSFXVolume(volume);
    ChangeVoiceVolume(volume);
}

void AudioManager2::Mute(bool mute) {
    // Muting silences the sources only: the player's volumes stay stored, so unmuting brings
    // back the levels they chose rather than zeros.
    muted = mute;
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
}

bool AudioManager2::IsMute() { return muted || (musicVolume() == 0 && voiceVolume() == 0 && sfxVolume() == 0); }

void AudioManager2::MusicOn(bool on) { ChangeBGMusicVolume(on ? kDefaultMusicVolume : 0.0f); }

void AudioManager2::EffectOn(bool on) { ChangeSFXVolume(on ? kDefaultSfxVolume : 0.0f); }

// --- clips ---------------------------------------------------------------------------------

const std::string& AudioManager2::GetChannelFolder(AudioChannel channel) {
    static const std::string none;
    switch (channel) {
        case AudioChannel::SFX: return AudioConstants::SfxFolder;
        case AudioChannel::Voice: return AudioConstants::VoiceFolder;
        case AudioChannel::Background: return AudioConstants::BackgroundFolder;
    }
    return none;
}

std::shared_ptr<AudioClip> AudioManager2::LoadClip(AudioChannel channel, const std::string& name,
                                                   const std::string& path) const {
    const std::string& folder = path.empty() ? GetChannelFolder(channel) : path;
    // A missing clip is the callers' "Not found" line, not a resource error.
    return engine::Resources::TryLoad<AudioClip>(folder + name);
}

// --- effects and voices --------------------------------------------------------------------

AudioSource* AudioManager2::pooledSource(std::vector<engine::Ref<AudioSource>>& sources, int limit) {
    std::erase_if(sources, [](const engine::Ref<AudioSource>& s) { return !s; });
    for (auto& source : sources)
        if (!source->isPlaying()) return source.get();
    if (!sources.empty() && sources.size() >= size_t(std::max(limit, 1))) {
        // All busy and no room: the first source is cut, however recently it started.
        AudioSource* first = sources.front().get();
        first->Stop();
        return first;
    }
    AudioSource* made = gameObject()->AddComponent<AudioSource>();
    made->setVolume(heardSfxVolume());  // voices too; PlayVoiceClip sets its own level
    sources.emplace_back(made);
    return made;
}

AudioSource* AudioManager2::GetAudioSourceSFX() { return pooledSource(sfxSources, maxSfxSources); }

AudioSource* AudioManager2::GetAudioSourceVoice() { return pooledSource(voiceSources, maxVoiceSources); }

void AudioManager2::SetAudioSourceSFXMax(int max) {
    if (max < 1) Log::Warning("AudioManager2: an effects pool of " + std::to_string(max) + " keeps one source");
    maxSfxSources = std::max(max, 1);
}

void AudioManager2::SetAudioSourceVoiceMax(int max) {
    if (max < 1) Log::Warning("AudioManager2: a voice pool of " + std::to_string(max) + " keeps one source");
    maxVoiceSources = std::max(max, 1);
}

void AudioManager2::PlaySFX(const std::string& name, const std::string& path, float volume) {
    auto clip = LoadClip(AudioChannel::SFX, name, path);
    if (!clip) {
        Log::Info("Not found");
        return;
    }
    // Effects switched off stay off, whatever level the call asks for.
    if (heardSfxVolume() <= 0) return;
    AudioSource* source = GetAudioSourceSFX();
    source->setVolume(volume > 0 ? volume : sfxVolume());
    source->PlayOneShot(clip);
}

void AudioManager2::PlaySFX(const std::shared_ptr<AudioClip>& clip, const std::string& /*path*/) {
    if (!clip) {
        Log::Info("Not found");
        return;
    }
    AudioSource* source = GetAudioSourceSFX();
    source->setVolume(heardSfxVolume());
    source->PlayOneShot(clip);
}

void AudioManager2::PlayVoiceClip(const std::string& name) {
    auto clip = LoadClip(AudioChannel::Voice, name, "");
    if (!clip) {
        Log::Info("Not found");
        return;
    }
    AudioSource* source = GetAudioSourceVoice();
    source->setVolume(heardVoiceVolume());
    source->PlayOneShot(clip);
}

// --- music ---------------------------------------------------------------------------------

void AudioManager2::stopCrossFade() {
    if (crossFadeRoutine.isRunning()) StopRoutine(crossFadeRoutine);
    crossFadeRoutine = {};
}

void AudioManager2::stopLoopRange() {
    if (loopRangeRoutine.isRunning()) StopRoutine(loopRangeRoutine);
    loopRangeRoutine = {};
}

void AudioManager2::StopBGM() {
    // A fade or a range still running would start the music again once its wait is over.
    stopCrossFade();
    stopLoopRange();
    if (AudioSource* bgm = bgmSource.get()) bgm->Stop();
}

void AudioManager2::PauseBGM() {
    // A fade would undo the pause when it sets the next clip and starts the source; the pause
    // ends it instead, and the level goes back to full so the music comes back as loud as it was.
    const bool fading = crossFadeRoutine.isRunning();
    stopCrossFade();
    if (AudioSource* bgm = bgmSource.get()) {
        bgm->Pause();
        if (fading) bgm->setVolume(heardMusicVolume() * bgmVolumeFactor);
    }
}

std::shared_ptr<AudioClip> AudioManager2::GetBgmClip() const {
    AudioSource* bgm = bgmSource.get();
    return bgm ? bgm->clip() : nullptr;
}

void AudioManager2::PlayBGMusic(const std::string& name) {
    auto clip = LoadClip(AudioChannel::Background, name, "");
    if (!clip) {
        Log::Info("Not found BGMusic: " + name);
        return;
    }
    PlayBGMusic(clip, true);
}

void AudioManager2::PlayBGMusic(const std::shared_ptr<AudioClip>& clip, bool crossFade) {
    AudioSource* bgm = bgmSource.get();
    if (!bgm) return;
    if (bgm->clip() == clip && bgm->isPlaying()) return;
    // One fade at a time: two would both write the volume every frame. A range belongs to the
    // track it was set on.
    stopCrossFade();
    stopLoopRange();
    if (crossFade) {
        crossFadeRoutine = StartRoutine(CrossFadeBGM(clip));
        return;
    }
    bgm->setClip(clip);
    bgm->Play();
    bgm->setVolume(heardMusicVolume() * bgmVolumeFactor);
    bgm->setLoop(bgmISLOOP());
}

Routine AudioManager2::CrossFadeBGM(std::shared_ptr<AudioClip> to) {
    // The gain runs from 1 down to 0 and back up to 1 over the fade time, in real time so a
    // paused game still fades. The music level is read at every step: a volume change during
    // the fade is followed.
    float delay = kCrossFadeSeconds;
    if (bgmSource && bgmSource->clip()) {
        while (delay > 0) {
            bgmSource->setVolume(delay / kCrossFadeSeconds * heardMusicVolume() * bgmVolumeFactor);
            delay -= engine::Time::unscaledDeltaTime();
            co_await engine::NextFrame{};
            if (!bgmSource) co_return;
        }
    }
    AudioSource* bgm = bgmSource.get();
    if (!bgm) co_return;
    bgm->setClip(to);
    if (!to) {
        bgm->Stop();
        co_return;
    }
    delay = 0;
    if (!bgm->isPlaying()) bgm->Play();
    while (delay < kCrossFadeSeconds) {
        bgmSource->setVolume(delay / kCrossFadeSeconds * heardMusicVolume() * bgmVolumeFactor);
        delay += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
        if (!bgmSource) co_return;
    }
    bgmSource->setVolume(heardMusicVolume() * bgmVolumeFactor);
    bgmSource->setLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop) {
    setBgmISLOOP(isLoop);
    if (AudioSource* bgm = bgmSource.get()) bgm->setLoop(bgmISLOOP());
}

void AudioManager2::SetBGMLoop(bool isLoop, float loopStart, float loopEnd) {
    if (!(loopEnd > loopStart)) {
        Log::Error("Loop end time must be bigger than loop start time");
        return;
    }
    if (loopStart < 0 || loopEnd < 0) {
        Log::Error("Loop time must be bigger than 0");
        return;
    }
    // Without a clip there is no length to check; the range then ends at once, as nothing plays.
    AudioSource* bgm = bgmSource.get();
    if (bgm && bgm->clip() && (bgm->clip()->length() < loopStart || bgm->clip()->length() < loopEnd) &&
        bgm->isPlaying())
        Log::Error("Loop time must be bigger than audio clip length");
    stopLoopRange();
    loopRangeRoutine = StartRoutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
}

Routine AudioManager2::SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd) {
    AudioSource* bgm = bgmSource.get();
    if (!bgm || !bgm->isPlaying()) co_return;
    if (loopStart == 0 && loopEnd == 0) {
        bgm->setTime(0);
        bgm->setLoop(bgmISLOOP());
        bgm->Play();
        co_return;
    }
    setBgmISLOOP(isLoop);
    bgm->setTime(loopStart);
    // The end of the range is this wait (game time). The source's scheduled end is not used:
    // our audio clock counts from when the output opened, not from the clip's start, so a
    // position in the clip handed over as an end time would cut the music at once.
    co_await engine::WaitForSeconds{loopEnd - loopStart};
    bgm = bgmSource.get();
    if (!bgm) co_return;
    if (bgmISLOOP()) {
        // Playing again first, so that a range that ends with the clip still goes round.
        bgm->setLoop(true);
        if (!bgm->isPlaying()) bgm->Play();
        loopRangeRoutine = StartRoutine(SetRangeBGMMusic(isLoop, loopStart, loopEnd));
    } else {
        bgm->Stop();
        bgm->setClip(nullptr);
        bgm->setLoop(false);
    }
}

}  // namespace game
