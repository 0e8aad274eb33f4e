// From the start of the game to the home screen, headless: the boot scene, "Main" and its
// services, and "Home" started, on the frame clock. The wall-clock time is what the machine
// spends; the game time is what the boot's own waits add. Both should stay under 2 s.
#include "BenchDisplay.h"
#include "DensestChart.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "sdk/SdkServices.h"

namespace {

constexpr double kFrame = 1.0 / 60;
using Clock = std::chrono::steady_clock;

bool atHome() {
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    return active && active->name() == "Home" && engine::Time::frameCount() > 0;
}

void BM_BootToHome(benchmark::State& state) {
    for (auto _ : state) {
        engine::EngineConfig config = bench::builtInContentConfig("boot");
        // A first start: nothing stored yet.
        std::filesystem::remove_all(config.dataDir);
        const Clock::time_point start = Clock::now();
        engine::Engine engine(config);
        if (!bench::installDisplayOrSkip(state, engine, engine::RenderBackendKind::Null)) return;
        sdk::InitServices(engine, {});
        game::RegisterGameComponents();
        engine::SceneManager::LoadScene("Boot");
        int64_t frames = 0;
        for (; frames < 60 * 30 && !atHome(); ++frames) engine.step(kFrame);
        // The frame that starts the home screen.
        engine.step(kFrame);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (!atHome()) {
            state.SkipWithError("the boot did not reach Home in 30 s of game time");
            return;
        }
        state.counters["wall s"] = wall;
        state.counters["game s"] = double(frames + 1) * kFrame;
        state.counters["frames"] = double(frames + 1);
    }
}

}  // namespace

BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(1);
