// GameStatic::PlaySong: the cover between choosing a song and having its chart and tracks.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/net/WebRequest.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/core/MiscUtils.h"
#include "game/online/ImageDownloader.h"
#include "game/ui/AlphaLoading.h"

namespace game {
namespace {

constexpr float kRecheckSeconds = 0.5f;

const char* flagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

void GameStatic::PlaySong(std::shared_ptr<Song> song, std::function<void()> onReady) {
    if (!song) {
        engine::Log::Error("GameStatic :: PlaySong without a song");
        return;
    }
    StartRoutine(PlaySongRoutine(std::move(song), std::move(onReady)));
}

engine::Routine GameStatic::PlaySongRoutine(std::shared_ptr<Song> song, std::function<void()> onReady) {
    bool chartReady = !song->hasSongData || MiscUtils::ContainsIgnoreCase(ListSongController::BuiltInSongIds, song->id) ||
                      ImageDownloader::isFileExist("/" + song->id + ".json");

    // The song's own tracks: instrumental and vocals, or its one track.
    std::vector<std::string> tracks{song->GetInstAudioFileId()};
    if (song->hasVocal) tracks.push_back(song->GetVoicesAudioFileId());
    std::vector<std::string> missing;
    if (!song->IsOnline)
        for (const auto& track : tracks)
            if (!ImageDownloader::isFileExist("/MusicData/" + track + ".mp3")) missing.push_back(track);
    bool audioReady = missing.empty();

    engine::Log::Info(std::string("isSongDataReady :: ") + flagText(chartReady) + " -- isSongAudioReady :: " +
                      flagText(audioReady));
    AlphaLoading::Instance()->StartLoading();

    // Each packaged track is read once; the audio is ready when every one of them was.
    auto pending = std::make_shared<size_t>(missing.size());
    for (const auto& track : missing) {
        const auto& packaged = engine::Application::streamingAssetsPath();
        auto file = engine::safepath::isSafeId(track) && !packaged.empty()
                        ? std::optional<std::filesystem::path>(packaged / "MusicData" / (track + ".mp3"))
                        : std::nullopt;
        if (!file) {
            engine::Log::Error("www :: error :: no packaged track for '" + track + "'");
            continue;
        }
        engine::WebRequest::Get("file://" + file->string())
            ->setOwner(engine::Ref<engine::Object>(this))
            .onComplete([pending](engine::WebRequest& request) {
                if (!request.succeeded()) {
                    engine::Log::Error("www :: error :: " + request.errorText());
                    return;
                }
                if (*pending > 0) --*pending;
            })
            .send();
    }

    // Nothing fetches a missing chart, and a track that failed stays missing: past the time-out
    // the player gets the screen back instead of a cover for ever.
    const float timeoutSeconds = float(GameConstants::LoadingTimeoutMs) / 1000.0f;
    float waited = 0;
    for (;;) {
        if (*pending == 0) audioReady = true;
        if (chartReady && audioReady) break;
        if (waited >= timeoutSeconds) {
            engine::Log::Error("GameStatic :: song '" + engine::logText(song->id) + "' is not ready after " +
                               std::to_string(GameConstants::LoadingTimeoutMs) + " ms (chart " + flagText(chartReady) +
                               ", audio " + flagText(audioReady) + ")");
            AlphaLoading::Instance()->EndLoading();
            co_return;
        }
        co_await engine::WaitForSeconds{kRecheckSeconds};
        waited += kRecheckSeconds;
    }
    AlphaLoading::Instance()->EndLoading();
    if (onReady) onReady();
}

}  // namespace game
