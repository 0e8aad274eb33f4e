/*
 * Plays built-in songs with no input and checks that the note feed hands out every row and reaches
 * the end. Each song gets its own small object tree of driver, player and feed: the feed starts
 * the driver, whose per-frame step then asks the feed for rows, starts the music and watches for
 * the end. playSong advances the engine in fixed steps of 1/60 s and turns the driver's counts
 * into one verdict. The engine, the log sink and the level model are set up once, before the first
 * song, and shared by all of them.
 */
#include "app/PlayThrough.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/core/SongData.h"
#include "game/play/LevelController.h"
#include "game/play/MusicController.h"
#include "game/play/MusicPlayer.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;
// Seconds a tile falls from the spawn row to the hit line: the controller's starting value.
constexpr float kTimeMoving = 1.0f;

std::string number(double value) { return engine::text::formatFloat(value, 3); }

// Stands in for the gameplay controller with no stage and no player: it starts when the feed
// says the audio is ready, takes at most one row a frame, starts the music one travel time
// after the tiles begin to move, and stops at the feed's end of song.
class PlayThroughDriver : public engine::Component, public game::MusicController::Controller {
public:
    static constexpr int kExecutionOrder = -10;  // the controller's step comes first in a frame

    engine::Ref<game::MusicController> feed;
    bool started = false;
    bool musicStarted = false;
    bool ended = false;
    // Seconds of frame time since startGame. It sets the look-ahead until the music starts; from
    // then on the music's own time does.
    float noteClock = 0;
    int rows = 0;
    int tiles = 0;
    int beats = 0;

    void startGame(int /*mode*/) override {
        // Only the first call counts: it lets Update run and allows the feed to hand out rows.
        if (started) return;
        started = true;
        if (feed) feed->SetCanGenerateNextNote(true);
    }
    float currentNoteSpeed() const override { return game::GameConstants::BaseSpeed; }

    void Update() override {
        game::MusicController* f = feed.get();
        if (!f || !started || ended) return;
        noteClock += engine::Time::deltaTime();
        // Comes before the look-ahead is worked out, because in this same frame the look-ahead
        // switches over to the music's time.
        if (!musicStarted && noteClock >= kTimeMoving) {
            f->PlayMusic();
            musicStarted = true;
        }
        // How far into the song rows are asked for, in seconds. It climbs with noteClock during
        // the lead-in, then stays one travel time ahead of the music. The two halves meet: at
        // music time 0 the second gives 0 + 1 = 1, where the first ends. With the music at 12.5 s,
        // it is 13.5.
        const float lookAhead = noteClock < kTimeMoving ? noteClock : f->GetCurrentTimePlay() + kTimeMoving;
        if (tiles < f->chartData->numNote && f->CanGenerateNextNote())
            if (game::ChartData::Row* row = f->getNextNotes(false, lookAhead)) {
                ++rows;
                tiles += int(row->size());
            }
        // The feed is not asked about the end before the music has started. Setting ended stops
        // both this step and the loop in playSong.
        if (musicStarted && f->CheckEndSong()) ended = true;
    }
};

// Counts the rows that hold at least one tile: rows of 2, 0 and 1 tiles count as 2. The driver's
// row count has to equal this total for a song to pass.
int chartRows(const game::ChartData& chart) {
    int rows = 0;
    for (const auto& segment : chart.segments)
        for (const auto& row : segment.notes) rows += row.empty() ? 0 : 1;
    return rows;
}

struct Outcome {
    bool ok = false;
    std::string line;
};

// Needs a current engine and a LevelController with its difficulty set; playThrough makes both
// before the first call.
Outcome playSong(const std::shared_ptr<game::Song>& song, std::FILE* out) {
    engine::GameObject* root = engine::GameObject::Create("Game");
    auto* driver = root->AddComponent<PlayThroughDriver>();
    auto* player = engine::GameObject::Create("MusicPlayer", root)->AddComponent<game::MusicPlayer>();
    auto* feed = engine::GameObject::Create("MusicController", root)->AddComponent<game::MusicController>();
    feed->musicPlayer = player;
    driver->feed = feed;
    feed->onBPMTick.add([driver](int) { ++driver->beats; });
    // Both handlers are added before LoadMusic, so a failure reported during that call is not
    // missed. This one refers to a local variable, so the player must not outlive the function; it
    // goes with root at the end.
    bool loadError = false;
    player->onLoadMusicError.add([&loadError] { loadError = true; });

    feed->Init(song, driver);
    feed->LoadMusic(song);
    const int totalRows = chartRows(*feed->chartData);
    const int numNote = feed->chartData->numNote;
    std::fprintf(out, "song %s (%s): bpm %d, %d rows, %d tiles\n", song->id.c_str(), feed->chartData->songName.c_str(),
                 feed->bpm, totalRows, numNote);

    // Long enough for any built-in song; a song that never ends is reported, not waited for.
    const int64_t maxFrames = int64_t(60 * 60 * 30);
    // The limit is 60 * 60 * 30 = 108000 frames, or 30 minutes of frame time.
    int64_t frame = 0;
    for (; frame < maxFrames && !driver->ended && !loadError; ++frame) {
        // Frame 300 is five seconds in; readiness is tested at that one frame.
        if (frame == 60 * 5 && !feed->CanStartGame()) break;  // the audio never came
        engine::Engine::current()->step(kFrame);
        // frame counts from 0 and its step is already done, so frame 59 prints the line for second
        // 1.
        if ((frame + 1) % 60 == 0)
            std::fprintf(out, "  %4lld s  music %8s  rows %d/%d  beats %d\n", static_cast<long long>((frame + 1) / 60),
                         number(feed->GetCurrentTimePlay()).c_str(), driver->rows, totalRows, driver->beats);
    }

    Outcome outcome;
    // Read before the feed is disposed of and the objects are destroyed.
    const float length = player->GetLength();
    const float endTime = feed->GetCurrentTimePlay();
    // The tile count is printed but not judged. A song that ended with rows missing reads "ended
    // at ..." and still FAILED, and its row counts show why.
    outcome.ok = driver->ended && !loadError && driver->rows == totalRows;
    outcome.line = song->id + ": " +
                   (loadError ? std::string("audio failed to load")
                    : !feed->CanStartGame() ? std::string("audio never became ready")
                    : driver->ended ? "ended at music " + number(endTime) + " of " + number(length) + " s"
                                    : "did not end (music at " + number(endTime) + " of " + number(length) + " s)") +
                   "; rows " + std::to_string(driver->rows) + "/" + std::to_string(totalRows) + "; tiles " +
                   std::to_string(driver->tiles) + "/" + std::to_string(numNote) + "; beats " + std::to_string(driver->beats) +
                   (outcome.ok ? " - ok" : " - FAILED");
    std::fprintf(out, "%s\n", outcome.line.c_str());

    // The feed is disposed of while it still exists; destroying root then takes the driver, the
    // player and the feed together, and the next song builds new ones.
    feed->Dispose();
    engine::GameObject::DestroyImmediate(root);
    return outcome;
}

}  // namespace

int playThrough(engine::EngineConfig config, const std::string& songId, const std::string& difficulty, std::FILE* out) {
    auto parsed = game::parseDifficulty(difficulty);
    if (!parsed) {
        std::fprintf(stderr, "game: --difficulty is easy, normal or hard, not '%s'\n", difficulty.c_str());
        return 2;
    }
    const game::Difficulty level = *parsed;

    engine::Log::SetEcho(false);
    config.headless = true;
    config.audioDevice = false;
    config.manualClock = true;
    config.logToFile = false;
    engine::Engine engine(config);
    game::RegisterGameComponents();
    std::mutex mutex;
    std::vector<std::string> problems;
    // The sink refers to mutex and problems, which are destroyed before the engine because they
    // are declared after it. Each return below therefore removes the sink first.
    int sink = engine::Log::AddSink([&](engine::LogLevel logLevel, std::string_view text) {
        if (logLevel == engine::LogLevel::Info) return;
        std::lock_guard lock(mutex);
        problems.emplace_back(std::string(engine::toString(logLevel)) + ": " + std::string(text));
    });

    auto songData = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    if (!songData || songData->listSong.empty()) {
        engine::Log::RemoveSink(sink);
        std::fprintf(stderr, "game: no built-in song list (Data/SongData)\n");
        return 2;
    }
    // The feed reads the difficulty from the level model, as in the game.
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    // Inactive until songData is set, so that the component is never active without its song list.
    levels->SetActive(false);
    auto* levelController = levels->AddComponent<game::LevelController>();
    levelController->songData = songData;
    levels->SetActive(true);
    levelController->difficulty = level;

    std::vector<std::shared_ptr<game::Song>> songs;
    // Null entries are skipped, and "all" keeps the order of the list.
    for (const auto& song : songData->listSong)
        if (song && (songId == "all" || song->id == songId)) songs.push_back(song);
    if (songs.empty()) {
        engine::Log::RemoveSink(sink);
        std::fprintf(stderr, "game: no built-in song '%s'\n", songId.c_str());
        return 2;
    }

    std::vector<std::string> summary;
    int failed = 0;
    for (const auto& song : songs) {
        Outcome outcome = playSong(song, out);
        summary.push_back(outcome.line);
        // A failed song does not stop the run; the remaining ones are still played.
        if (!outcome.ok) ++failed;
    }
    engine::Log::RemoveSink(sink);

    // With one song, playSong has already printed its line, so a summary would only repeat it.
    if (songs.size() > 1) {
        std::fprintf(out, "\n%zu songs, %d failed\n", songs.size(), failed);
        for (const auto& line : summary) std::fprintf(out, "  %s\n", line.c_str());
    }
    std::fprintf(out, "warnings and errors: %zu\n", problems.size());
    for (const auto& problem : problems) std::fprintf(out, "  %s\n", problem.c_str());
    // The logged problems do not change the exit code, unlike in printChartInfo: a run with
    // warnings can still return 0.
    return failed == 0 ? 0 : 1;
}

}  // namespace app
