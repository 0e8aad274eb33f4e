#include "game/play/MusicPlayer.h"

#include <system_error>

#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

using engine::AudioSource;

std::string trackName(std::string_view audioId) { return std::string(audioId) + ".mp3"; }

// The copy in the data folder, when the player has one (a downloaded or replaced track).
std::filesystem::path dataFolderCopy(std::string_view audioId) {
    const auto& data = engine::Application::persistentDataPath();
    if (data.empty()) return {};
    auto file = data / "MusicData" / trackName(audioId);
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path{};
}

}  // namespace

void MusicPlayer::Awake() {
    auto makeSource = [this](const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name, gameObject());
        return engine::Ref<AudioSource>(child->AddComponent<AudioSource>());
    };
    audioSource = makeSource("Instrumental");
    voiceAudioSource = makeSource("Vocals");
    engine::Log::Info("Init audio source");
}

std::filesystem::path MusicPlayer::TrackFile(std::string_view audioId) {
    if (!engine::safepath::isSafeId(audioId)) return {};
    if (auto copy = dataFolderCopy(audioId); !copy.empty()) return copy;
    const auto& builtIn = engine::Application::streamingAssetsPath();
    return builtIn.empty() ? std::filesystem::path{} : builtIn / "MusicData" / trackName(audioId);
}

void MusicPlayer::LoadSongAudio(std::shared_ptr<Song> song_) {
    // A load replaces whatever an earlier one left: its routines would otherwise fill the
    // sources of this song with another song's tracks.
    StopAllRoutines();
    detachClip(audioSource.get(), false);
    detachClip(voiceAudioSource.get(), false);
    ++loadNumber_;
    loadErrorRaised_ = false;
    trackPlaying_ = false;

    song = std::move(song_);
    isLoadCompleted = false;
    if (!song) {
        engine::Log::Error("MusicPlayer :: LoadSongAudio without a song; nothing loads");
        OnTrackFailed(loadNumber_);
        return;
    }
    const uint64_t load = loadNumber_;
    // A player on an inactive object runs no routine: that track is lost, not pending.
    if (!StartRoutine(LoadAudioClipRoutine(song->GetInstAudioFileId(), audioSource, load)).valid()) OnTrackFailed(load);
    if (song->hasVocal && load == loadNumber_ &&
        !StartRoutine(LoadAudioClipRoutine(song->GetVoicesAudioFileId(), voiceAudioSource, load)).valid())
        OnTrackFailed(load);
}

engine::Routine MusicPlayer::LoadAudioClipRoutine(std::string fileID, engine::Ref<AudioSource> target, uint64_t load) {
    const std::string path = "/MusicData/" + trackName(fileID);
    // The id comes from the song list, which can come from outside: it must stay one file name.
    if (!engine::safepath::isSafeId(fileID)) {
        engine::Log::Error("MusicPlayer :: track id '" + fileID.substr(0, 128) + "' of song '" +
                           (song ? song->id.substr(0, 128) : std::string()) + "' is not a file name; the song cannot load");
        OnTrackFailed(load);
        co_return;
    }
    const std::filesystem::path copy = dataFolderCopy(fileID);
    std::shared_ptr<engine::AudioClipRequest> request =
        copy.empty() ? engine::AudioClipRequest::LoadStreamingAsset(path) : engine::AudioClipRequest::LoadFile(copy);
    engine::Log::Info("load from directory :: " + path + " :: " + request->file().string());
    if (request->failedToOpen()) {
        OnTrackFailed(load);
        co_return;
    }

    co_await request;

    std::shared_ptr<engine::AudioClip> clip = request->clip();
    request.reset();
    if (AudioSource* source = target.get()) source->setClip(clip);
    OnAudioClipLoaded();
    // A file that opened but did not decode (cut short, not sound at all) is as lost as one that
    // is missing: say so, or the song waits for it for ever.
    if (!clip) OnTrackFailed(load);
}

void MusicPlayer::OnAudioClipLoaded() {
    AudioSource* instrumental = audioSource.get();
    AudioSource* vocals = voiceAudioSource.get();
    const bool hasInstrumental = instrumental && instrumental->clip();
    const bool hasVocals = vocals && vocals->clip();
    engine::Log::Info(std::string("Load song complete ") + (hasInstrumental ? " audio 1 " : " ") + (hasVocals ? " audio 2" : ""));
    if (!song || loadErrorRaised_) return;
    if (hasInstrumental && !song->hasVocal) {
        isLoadCompleted = true;
        onLoadMusicCompleted.invoke();
        return;
    }
    if (song->hasVocal && hasInstrumental && hasVocals && !isLoadCompleted) {
        isLoadCompleted = true;
        onLoadMusicCompleted.invoke();
    }
}

void MusicPlayer::OnTrackFailed(uint64_t load) {
    // Both tracks can fail; the listener hears of the lost song once.
    if (load != loadNumber_ || loadErrorRaised_) return;
    loadErrorRaised_ = true;
    onLoadMusicError.invoke();
}

void MusicPlayer::Play() {
    AudioSource* instrumental = audioSource.get();
    if (!instrumental) return;
    instrumental->Play();
    trackPlaying_ = instrumental->clip() != nullptr;
    if (withVocals())
        if (AudioSource* vocals = voiceAudioSource.get()) vocals->Play();
}

void MusicPlayer::Pause() {
    trackPlaying_ = false;
    if (AudioSource* instrumental = audioSource.get()) instrumental->Pause();
    if (withVocals())
        if (AudioSource* vocals = voiceAudioSource.get()) vocals->Pause();
}

void MusicPlayer::ChangeTime(float time) {
    if (AudioSource* instrumental = audioSource.get()) {
        instrumental->setTime(time);
        // A track moved after it had played out waits for Play again.
        if (!instrumental->isPlaying()) trackPlaying_ = false;
    }
    if (withVocals())
        if (AudioSource* vocals = voiceAudioSource.get()) vocals->setTime(time);
}

void MusicPlayer::ChangePlaybackSpeed(float speed) {
    if (AudioSource* instrumental = audioSource.get()) instrumental->setPitch(speed);
    if (AudioSource* vocals = voiceAudioSource.get()) vocals->setPitch(speed);
}

void MusicPlayer::SetVolume(bool isVoice, float volume) {
    if (AudioSource* source = (isVoice ? voiceAudioSource : audioSource).get()) source->setVolume(volume);
}

float MusicPlayer::GetLength() const {
    AudioSource* instrumental = audioSource.get();
    return instrumental && instrumental->clip() ? instrumental->clip()->length() : 0.0f;
}

float MusicPlayer::GetTime() const {
    AudioSource* instrumental = audioSource.get();
    if (!instrumental || !instrumental->clip()) return 0;
    // A track that has played out reads 0 like one never started. A frame that jumps over
    // the song's end point (a stall near the end) would then leave the song running for ever:
    // a track that played to its end is at its end.
    if (trackPlaying_ && !instrumental->isPlaying()) return instrumental->clip()->length();
    return instrumental->time();
}

void MusicPlayer::detachClip(AudioSource* source, bool unload) {
    if (!source || !source->clip()) return;
    std::shared_ptr<engine::AudioClip> clip = source->clip();
    source->Stop();
    source->setClip(nullptr);
    if (unload) clip->UnloadAudioData();
}

void MusicPlayer::Dispose() {
    if (!audioSource) return;
    // A track still decoding must not land in a source after the song has let go.
    StopAllRoutines();
    ++loadNumber_;
    trackPlaying_ = false;
    detachClip(audioSource.get(), true);
    detachClip(voiceAudioSource.get(), true);
}

}  // namespace game
