#pragma once
#include <string>

namespace engine {
class AudioSource;
}

namespace game {

// What the rest of the game asks of the sound service: menu music, effects and voices by
// name, and the volume switches of the settings screen.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    virtual void StopBGM() = 0;
    virtual void PauseBGM() = 0;
    // Silences everything without touching the stored volumes; false brings them back.
    virtual void Mute(bool mute) = 0;
    // The settings screen's switches: on means the first-run level, off means 0.
    virtual void MusicOn(bool on) = 0;
    virtual void EffectOn(bool on) = 0;
    // An effect clip from "Audio/" (or from `path` when given). A volume above 0 is used as is,
    // anything else means the stored effects volume.
    virtual void PlaySFX(const std::string& name, const std::string& path = "", float volume = -1) = 0;
    virtual void PlayBGMusic(const std::string& name) = 0;
    virtual void SetBGMLoop(bool isLoop) = 0;
    virtual void SetAudioSourceSFXMax(int max) = 0;
    virtual void SetAudioSourceVoiceMax(int max) = 0;
    virtual void PlayVoiceClip(const std::string& name) = 0;
    virtual void ChangeMasterVolume(float volume) = 0;
    virtual void ChangeBGMusicVolume(float volume) = 0;
    virtual void ChangeSFXVolume(float volume) = 0;
    virtual void ChangeVoiceVolume(float volume) = 0;
    virtual bool IsMute() = 0;
    virtual engine::AudioSource* GetAudioSourceVoice() = 0;
    virtual engine::AudioSource* GetAudioSourceSFX() = 0;
};

}  // namespace game
