// The note feed's work in one frame of play, on the densest built-in chart: the beat step, the
// row cursor at the look-ahead, the music time and the end check. It should stay a small,
// flat cost whatever the chart, and allocate nothing between beats.
#include "AllocationCounter.h"
#include "DensestChart.h"
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/play/MusicController.h"
#include "game/play/MusicPlayer.h"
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

void BM_NoteFeedFrameOnTheDensestChart(benchmark::State& state) {
    engine::Engine engine(bench::builtInContentConfig("notefeed"));
    game::RegisterGameComponents();

    std::shared_ptr<game::SongData> songs;
    bench::Densest densest;
    if (!bench::loadDensest(state, songs, densest)) return;
    bench::makeLevel(songs, densest.difficulty);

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
