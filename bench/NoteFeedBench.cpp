// The note feed's work in one frame of play, on the densest built-in chart: the beat step, the
// row cursor at the look-ahead, the music time and the end check. It should stay a small,
// flat cost whatever the chart, and allocate nothing between beats.
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/play/LevelController.h"
#include "game/play/MusicController.h"
#include "game/play/MusicPlayer.h"
#include "game/play/SongData.h"
#include "game/stage/ITick.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Stands in for the gameplay controller: the feed only asks it to start.
struct BenchController : engine::Component, game::MusicController::Controller {
    void startGame(int) override {}
    float currentNoteSpeed() const override { return 8; }
};

// A stage light on the beat, so the beat reaches a receiver as in the game.
struct BenchLight : engine::Component, game::ITick {
    int beats = 0;
    void Tick(int) override { ++beats; }
};

struct Densest {
    std::shared_ptr<game::Song> song;
    game::Difficulty difficulty = game::Difficulty::normal;
    std::string chartName;
    int tiles = 0;
    float lastStart = 0;
    double tilesPerSecond = 0;
};

// The chart with the most tiles per second of song, over every song and difficulty.
Densest findDensest(const game::SongData& songs) {
    Densest best;
    for (const auto& song : songs.listSong) {
        for (game::Difficulty d : {game::Difficulty::easy, game::Difficulty::normal, game::Difficulty::hard}) {
            const std::string name = game::ChartData::ChartName(song->GetFileId(), d);
            game::ChartData chart(song->id, name);
            int tiles = 0;
            float lastStart = 0;
            for (const auto& segment : chart.segments)
                for (const auto& row : segment.notes) {
                    tiles += int(row.size());
                    if (!row.empty()) lastStart = std::max(lastStart, row.front().start_time);
                }
            if (lastStart <= 0) continue;
            const double density = tiles / double(lastStart);
            if (density > best.tilesPerSecond) best = {song, d, name, tiles, lastStart, density};
        }
    }
    return best;
}

void BM_NoteFeedFrameOnTheDensestChart(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    config.manualClock = true;
    config.logToFile = false;
    config.dataDir = std::filesystem::temp_directory_path() / "ivorak-bench-notefeed";
    config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
    config.streamingAssetsDir = std::string(IVORAK_GENERATED_DIR) + "/StreamingAssets";
    engine::Engine engine(config);
    game::RegisterGameComponents();

    auto songs = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    if (!songs) {
        state.SkipWithError("no built-in song list");
        return;
    }
    const Densest densest = findDensest(*songs);
    if (!densest.song) {
        state.SkipWithError("no built-in chart with tiles");
        return;
    }
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    levels->SetActive(false);
    auto* level = levels->AddComponent<game::LevelController>();
    level->songData = songs;
    levels->SetActive(true);
    level->difficulty = densest.difficulty;

    engine::GameObject* root = engine::GameObject::Create("Game");
    auto* controller = root->AddComponent<BenchController>();
    auto* player = engine::GameObject::Create("MusicPlayer", root)->AddComponent<game::MusicPlayer>();
    auto* feed = engine::GameObject::Create("MusicController", root)->AddComponent<game::MusicController>();
    engine::GameObject* light = engine::GameObject::Create("Light", root);
    auto* lightTick = light->AddComponent<BenchLight>();
    feed->musicPlayer = player;
    feed->beatObjects.emplace_back(light);
    int idles = 0;
    feed->onBPMTick.add([&idles](int) { ++idles; });
    feed->Init(densest.song, controller);
    feed->LoadMusic(densest.song);
    for (int i = 0; i < 10 && !feed->CanStartGame(); ++i) engine.step(kFrame);  // decode, subscribe
    if (!feed->CanStartGame()) {
        state.SkipWithError("the densest song's audio did not load");
        return;
    }

    // Frames are played by hand so that only the feed's work is timed: the scene clock moves,
    // the look-ahead follows it one frame at a time through the whole chart, then the chart is
    // rewound (untimed) and played again.
    auto& clock = engine::Time::state();
    const float songEnd = densest.lastStart + 1.0f;
    float lookAhead = 0;
    int64_t frames = 0, rows = 0, tiles = 0;
    const long allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        lookAhead += float(kFrame);
        clock.time += kFrame;
        feed->Update();
        if (feed->CanGenerateNextNote())
            if (game::ChartData::Row* row = feed->getNextNotes(false, lookAhead)) {
                ++rows;
                tiles += int64_t(row->size());
            }
        benchmark::DoNotOptimize(feed->GetCurrentTimePlay());
        benchmark::DoNotOptimize(feed->CheckEndSong());
        ++frames;
        if (lookAhead > songEnd) {
            state.PauseTiming();
            feed->resetData();
            feed->SetCanStartGame(true);
            lookAhead = 0;
            state.ResumeTiming();
        }
    }
    const long allocations = bench::allocationCount() - allocationsBefore;
    state.SetLabel(densest.chartName + ": " + std::to_string(densest.tiles) + " tiles in " +
                   std::to_string(int(densest.lastStart)) + " s, bpm " + std::to_string(feed->bpm));
    state.SetItemsProcessed(frames);
    state.counters["tiles/s of song"] = densest.tilesPerSecond;
    state.counters["rows/frame"] = double(rows) / double(frames);
    state.counters["beats/frame"] = double(lightTick->beats) / double(frames);
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    benchmark::DoNotOptimize(tiles);
    benchmark::DoNotOptimize(idles);
}

}  // namespace

BENCHMARK(BM_NoteFeedFrameOnTheDensestChart)->Unit(benchmark::kNanosecond);
