// The gameplay controller with its tiles over a whole song: "Game" on null drawing and audio,
// the densest built-in chart, the game playing itself (test mode). Two probe components run
// right before the controller and right after the tiles, so the time between them is the
// controller's step with every tile's step. It should stay well under a third of a
// millisecond a frame, and once the pools have grown a frame should allocate nothing. The
// whole frame (engine and game) is timed too: its 99th percentile should stay under 2 ms.
#include "AllocationCounter.h"
#include "BenchDisplay.h"
#include "DensestChart.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "sdk/Services.h"
#include "sdk/haptics/Haptics.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

Clock::time_point stepStart;
long stepAllocationsAtStart = 0;

// Runs right before the controller.
struct ProbeBefore : engine::Component {
    static constexpr int kExecutionOrder = game::GameController::kExecutionOrder - 1;
    void Update() override {
        stepAllocationsAtStart = bench::allocationCount();
        stepStart = Clock::now();
    }
};

// Runs right after the tiles; keeps the frame's figures.
struct ProbeAfter : engine::Component {
    static constexpr int kExecutionOrder = game::BoxBase::kExecutionOrder + 1;
    double seconds = 0;
    long allocations = 0;
    void Update() override {
        seconds = std::chrono::duration<double>(Clock::now() - stepStart).count();
        allocations = bench::allocationCount() - stepAllocationsAtStart;
    }
};

// Haptics that do nothing: the desktop stand-in logs every impact, which is its own cost.
struct QuietHaptics : sdk::haptics::Haptics {
protected:
    void playImpact(sdk::haptics::ImpactStyle) override {}
    void playContinuous(float, float, float) override {}
    void stopContinuous() override {}
};

void BM_GameplayFrameOnTheDensestChart(benchmark::State& state) {
    engine::Engine engine(bench::builtInContentConfig("gameplay"));
    if (!bench::installDisplayOrSkip(state, engine, engine::RenderBackendKind::Null)) return;
    game::RegisterGameComponents();
    engine::ComponentRegistry::Register<ProbeBefore>("ProbeBefore");
    engine::ComponentRegistry::Register<ProbeAfter>("ProbeAfter");
    game::GameConstants::IsTestMode = true;
    sdk::Services::install(std::make_shared<QuietHaptics>());

    std::shared_ptr<game::SongData> songs;
    bench::Densest densest;
    if (!bench::loadDensest(state, songs, densest)) return;

    for (auto _ : state) {
        state.PauseTiming();
        bench::makeLevel(songs, densest.difficulty)->StartGame(game::PlayMode::FreePlay, densest.song->id, false);
        engine::SceneManager::LoadScene("Game");
        engine.step(kFrame);
        engine::GameObject* probes = engine::GameObject::Create("Probes");
        probes->AddComponent<ProbeBefore>();
        auto* after = probes->AddComponent<ProbeAfter>();
        state.ResumeTiming();

        // Warm-up: the first twenty seconds of music grow the pools to what the song needs.
        game::GameController* game = game::GameController::Instance.get();
        int64_t frames = 0, allocatingFrames = 0;
        long allocations = 0, frameAllocations = 0;
        double total = 0, worst = 0;
        std::vector<double> wholeFrames;
        wholeFrames.reserve(60 * 60 * 5);
        for (int64_t i = 0; i < 60 * 60 * 5 && game && !game->resultShown(); ++i) {
            const long beforeFrame = bench::allocationCount();
            const Clock::time_point frameStart = Clock::now();
            engine.step(kFrame);
            const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
            const long inFrame = bench::allocationCount() - beforeFrame;
            const bool steady = game->musicController->GetCurrentTimePlay() > 20 && game->isPlaying();
            if (!steady) continue;
            ++frames;
            wholeFrames.push_back(frameSeconds);
            total += after->seconds;
            worst = std::max(worst, after->seconds);
            allocations += after->allocations;
            allocatingFrames += after->allocations > 0;
            frameAllocations += inFrame;
        }
        if (!game || !game->resultShown()) {
            state.SkipWithError("the song did not reach its result");
            return;
        }
        state.counters["mean ms"] = frames ? total / double(frames) * 1000 : 0;
        state.counters["worst ms"] = worst * 1000;
        state.counters["allocs/frame"] = frames ? double(allocations) / double(frames) : 0;
        state.counters["allocating frames"] = double(allocatingFrames);
        state.counters["whole-frame allocs/frame"] = frames ? double(frameAllocations) / double(frames) : 0;
        state.counters["frames"] = double(frames);
        std::sort(wholeFrames.begin(), wholeFrames.end());
        auto percentile = [&](double p) {
            return wholeFrames.empty() ? 0 : wholeFrames[size_t(p * double(wholeFrames.size() - 1))] * 1000;
        };
        state.counters["whole-frame p50 ms"] = percentile(0.5);
        state.counters["whole-frame p99 ms"] = percentile(0.99);
        state.counters["whole-frame worst ms"] = percentile(1);
        state.counters["tiles"] = game->spawnedCount;
        state.counters["pooled"] = double(game->pooledObjectCount());
        state.SetLabel(densest.chartName + ", " + std::to_string(game->playerHits) + " hits, " +
                       std::to_string(game->misses) + " misses");
    }
}

}  // namespace

BENCHMARK(BM_GameplayFrameOnTheDensestChart)->Unit(benchmark::kMillisecond)->Iterations(1);
