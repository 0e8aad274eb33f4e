// Frames of "Game" on the densest built-in chart drawn in a real window, on the real clock,
// paced as the game paces itself: the distribution of the time from one frame to the next and
// of the time one frame takes from its start to its end, the wait for the display included. Run it by hand under a display, for example Xvfb:
//   Xvfb :99 & DISPLAY=:99 build/bench/WindowFrameBench
// Without a display it skips.
#include "BenchDisplay.h"
#include "DensestChart.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/play/GameController.h"
#include "sdk/SdkServices.h"

namespace {

using Clock = std::chrono::steady_clock;

void percentiles(benchmark::State& state, const char* name, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](double p) { return values.empty() ? 0 : values[size_t(p * double(values.size() - 1))] * 1000; };
    const std::string prefix(name);
    state.counters[prefix + " p50 ms"] = at(0.5);
    state.counters[prefix + " p90 ms"] = at(0.9);
    state.counters[prefix + " p99 ms"] = at(0.99);
    state.counters[prefix + " worst ms"] = at(1);
}

void BM_WindowFramesOnTheDensestChart(benchmark::State& state) {
    engine::EngineConfig config = bench::builtInContentConfig("window");
    config.headless = false;
    config.manualClock = false;
    engine::Engine engine(config);
    if (!bench::installDisplayOrSkip(state, engine, engine::RenderBackendKind::Window)) return;
    sdk::InitServices(engine, {});
    game::RegisterGameComponents();
    game::GameConstants::IsTestMode = true;
    auto songs = engine::Resources::TryLoad<game::SongData>("Data/SongData");
    const bench::Densest densest = songs ? bench::findDensest(*songs) : bench::Densest{};
    if (!densest.song) {
        state.SkipWithError("no built-in chart with tiles");
        return;
    }
    for (auto _ : state) {
        bench::makeLevel(songs, densest.difficulty)->StartGame(game::PlayMode::FreePlay, densest.song->id, false);
        engine::SceneManager::LoadScene("Game");
        std::vector<double> gaps, work;
        gaps.reserve(60 * 60);
        work.reserve(60 * 60);
        Clock::time_point last = Clock::now();
        // Thirty seconds of play once the song runs, within a minute at most.
        const Clock::time_point end = last + std::chrono::seconds(60);
        while (Clock::now() < end && !engine.quitting()) {
            const Clock::time_point begin = Clock::now();
            engine.runFrame();
            const Clock::time_point done = Clock::now();
            game::GameController* game = game::GameController::Instance.get();
            if (game && game->isPlaying() && game->musicController->GetCurrentTimePlay() > 5) {
                gaps.push_back(std::chrono::duration<double>(done - last).count());
                work.push_back(std::chrono::duration<double>(done - begin).count());
                if (gaps.size() >= 30 * 60) break;
            }
            last = done;
        }
        percentiles(state, "frame-to-frame", gaps);
        percentiles(state, "frame work", work);
        state.counters["frames"] = double(gaps.size());
        state.SetLabel(densest.chartName);
    }
}

}  // namespace

BENCHMARK(BM_WindowFramesOnTheDensestChart)->Unit(benchmark::kSecond)->Iterations(1);
