#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/IAudioManager.h"
#include "game/core/SingletonComponent.h"

namespace engine {
class AudioClip;
}

namespace game {

// The folder a clip of each kind is loaded from.
enum class AudioChannel { Background = 0, Voice = 1, SFX = 2 };

// Where clips live and the stored keys of the sound settings.
struct AudioConstants {
    static inline const std::string BackgroundFolder = "Audio/";
    static inline const std::string SfxFolder = "Audio/";
    static inline const std::string VoiceFolder = "Audio/";
    static inline const std::string MusicVolumeKey = "MUSIC_VOLUME_KEY";
    static inline const std::string SfxVolumeKey = "SFX_VOLUME_KEY";
    static inline const std::string VoicesVolumeKey = "VOICES_VOLUME_KEY";
    static inline const std::string BgmIsLoopKey = "BGM_ISLOOP_KEY";
    static inline const std::string AllSoundKey = "ALL_SOUND_KEY";
};

// The game's sound service, one for the whole run: background music on one source with a short
// cross-fade between tracks, effects and voices on two small pools of one-shot sources, clips
// loaded by name from "Audio/" on every play, and the volumes kept in the stored settings
// (read each time, never cached). The song's own tracks do not go through it.
class AudioManager2 : public SingletonComponent<AudioManager2>, public IAudioManager {
public:
    // Fade-out and fade-in each take this long, in real time (a paused game still fades).
    static constexpr float kCrossFadeSeconds = 0.3f;
    // The on-levels of the settings switches, which are also the first-run volumes.
    static constexpr float kDefaultMusicVolume = 0.3f;
    static constexpr float kDefaultSfxVolume = 0.5f;
    static constexpr float kDefaultVoiceVolume = 0.5f;

    // IAudioManager
    void StopBGM() override;
    void PauseBGM() override;
    void Mute(bool mute) override;
    void MusicOn(bool on) override;
    void EffectOn(bool on) override;
    void PlaySFX(const std::string& name, const std::string& path = "", float volume = -1) override;
    void PlayBGMusic(const std::string& name) override;
    void SetBGMLoop(bool isLoop) override;
    void SetAudioSourceSFXMax(int max) override;
    void SetAudioSourceVoiceMax(int max) override;
    void PlayVoiceClip(const std::string& name) override;
    void ChangeMasterVolume(float volume) override;
    void ChangeBGMusicVolume(float volume) override;
    void ChangeSFXVolume(float volume) override;
    void ChangeVoiceVolume(float volume) override;
    bool IsMute() override;
    engine::AudioSource* GetAudioSourceVoice() override;
    engine::AudioSource* GetAudioSourceSFX() override;

    // A music clip; the same clip already playing is left alone. A cross-fade replaces one
    // that is still running. An empty clip fades the music out and stops it.
    void PlayBGMusic(const std::shared_ptr<engine::AudioClip>& clip, bool crossFade);
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, const std::string& path);
    std::shared_ptr<engine::AudioClip> GetBgmClip() const;
    // Plays loopStart..loopEnd (seconds into the music) and, with isLoop, again and again.
    void SetBGMLoop(bool isLoop, float loopStart, float loopEnd);
    // The routine of SetBGMLoop, built and not started.
    engine::Routine SetRangeBGMMusic(bool isLoop, float loopStart, float loopEnd);

    // The stored settings, read and written each time; setting one changes no source.
    float musicVolume() const;
    void setMusicVolume(float volume);
    float sfxVolume() const;
    void setSfxVolume(float volume);
    float voiceVolume() const;
    void setVoiceVolume(float volume);
    bool bgmISLOOP() const;
    void setBgmISLOOP(bool isLoop);
    float AllSoundValue() const;
    void setAllSoundValue(float value);

    engine::AudioSource* bgm() const { return bgmSource.get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& sfxPool() const { return sfxSources; }
    const std::vector<engine::Ref<engine::AudioSource>>& voicePool() const { return voiceSources; }

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::AudioClip> LoadClip(AudioChannel channel, const std::string& name,
                                                const std::string& path) const;
    static const std::string& GetChannelFolder(AudioChannel channel);
    engine::Routine CrossFadeBGM(std::shared_ptr<engine::AudioClip> to);
    engine::AudioSource* pooledSource(std::vector<engine::Ref<engine::AudioSource>>& sources, int limit);
    void stopCrossFade();
    void stopLoopRange();
    // What the sources are set to: nothing while muted.
    float heardMusicVolume() const;
    float heardSfxVolume() const;
    float heardVoiceVolume() const;

    engine::Ref<engine::AudioSource> bgmSource;
    std::vector<engine::Ref<engine::AudioSource>> sfxSources;
    std::vector<engine::Ref<engine::AudioSource>> voiceSources;
    float bgmVolumeFactor = 1;
    engine::RoutineHandle loopRangeRoutine;
    engine::RoutineHandle crossFadeRoutine;
    int maxSfxSources = 6;
    int maxVoiceSources = 6;
    bool muted = false;
};

}  // namespace game
