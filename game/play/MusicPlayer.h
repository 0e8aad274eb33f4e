#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Song.h"

namespace game {

// Raised when the song's tracks are ready, or when one of them cannot be had.
using LoadMusicHandler = engine::Event<>;

// Plays the song in progress. A song with vocals has two tracks side by side, the instrumental
// and the vocals, so the vocals alone can go quiet while the player misses; a song without has
// one. Each track is read from a copy in the data folder when there is one, else from the
// built-in streaming assets. The instrumental track is the song's clock: its position is the
// music time of the whole game.
class MusicPlayer : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;       // the instrumental, or the only track
    engine::Ref<engine::AudioSource> voiceAudioSource;  // the vocals; no clip for a song without
    LoadMusicHandler onLoadMusicCompleted;              // once per load, after the later track
    // Once per load, when a track cannot be read or decoded: that song never starts.
    LoadMusicHandler onLoadMusicError;
    std::shared_ptr<Song> song;
    bool isLoadCompleted = false;

    void Awake() override;

    void LoadSongAudio(std::shared_ptr<Song> song);
    void Play();
    void Pause();
    void ChangeTime(float time);
    void ChangePlaybackSpeed(float speed);
    void SetVolume(bool isVoice, float volume);
    // Seconds of the instrumental clip; 0 before it is loaded.
    float GetLength() const;
    // Seconds into the instrumental track, to the sample.
    float GetTime() const;
    void Dispose();

    // The file a track is read from: MusicData/<audioId>.mp3 in the data folder when that file
    // exists, else in the built-in streaming assets. Empty for an id that is not a file name.
    static std::filesystem::path TrackFile(std::string_view audioId);

private:
    engine::Routine LoadAudioClipRoutine(std::string fileID, engine::Ref<engine::AudioSource> target, uint64_t load);
    void OnAudioClipLoaded();
    void OnTrackFailed(uint64_t load);
    bool withVocals() const { return song && song->hasVocal; }
    void detachClip(engine::AudioSource* source, bool unload);

    uint64_t loadNumber_ = 0;        // which load the running routines belong to
    bool loadErrorRaised_ = false;   // onLoadMusicError goes out once per load
    bool trackPlaying_ = false;      // Play was asked for and neither Pause nor a seek since
};

}  // namespace game
