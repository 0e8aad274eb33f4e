// What the heads-up display costs in a frame of play: one where a PERFECT lands (the info line
// rewritten, the rating pop-up restarted, the burst coloured and started, the health bar
// redrawn) and one where nothing is rated (the HUD's canvases laid out, the tweens moved).
// On the null back end nothing is drawn; on the offscreen one the frame is drawn in software
// (most of its time is filling pixels), and the difference between its two frames is what a
// PERFECT adds there, the info line's and combo's new text rasterized included.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "HudInPlay.h"
#include "BuiltInContent.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

using namespace engine;

namespace {

struct HudScene {
    explicit HudScene(RenderBackendKind backend) {
        EngineConfig config = bench::builtInContentConfig("hud-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();
        RenderOptions options;
        options.backend = backend;
        std::string error;
        installDisplay(*engine, options, error);

        hud = bench::HudInPlay::build([this] { engine->step(1.0 / 60); });
        for (int i = 0; i < 120; ++i) engine->step(1.0 / 60);
    }
    ~HudScene() {
        game::GameUIController::current.reset();
        std::filesystem::path dir = engine->config().dataDir;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void perfect(int combo) { hud.perfect(combo); }

    std::unique_ptr<Engine> engine;
    bench::HudInPlay hud;
};

RenderBackendKind backendOf(const benchmark::State& state) {
    return state.range(0) ? RenderBackendKind::Offscreen : RenderBackendKind::Null;
}

void BM_HudFrameWithPerfect(benchmark::State& state) {
    HudScene scene(backendOf(state));
    int combo = 0;
    const long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.perfect(++combo);
        scene.engine->step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
}
BENCHMARK(BM_HudFrameWithPerfect)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HudFrameWithoutRating(benchmark::State& state) {
    HudScene scene(backendOf(state));
    scene.perfect(5);  // a pop-up, a burst and the bar's tweens under way
    scene.engine->step(1.0 / 60);
    const long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.engine->step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
}
BENCHMARK(BM_HudFrameWithoutRating)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
