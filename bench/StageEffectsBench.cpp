// What a stage's decorations cost a frame in steady play: a plain beat clock at 200 bpm pulsing
// and triggering its beat objects, parallax layers following a stage root that the camera keeps
// moving, shakes, sways, rotations and a due music-time trigger, on the null back end. The
// allocation counter shows what a frame allocates (beats included). One iteration is 1000 frames,
// so its time in milliseconds reads as microseconds a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "BusyStage.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct BusyStage {
    BusyStage() {
        Log::SetEcho(false);
        EngineConfig config;
        config.manualClock = true;
        config.logToFile = false;
        config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-stagebench-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        bench::buildBusyStage(20);
        for (int i = 0; i < 120; ++i) frame();  // everything started, the trigger fired, pools grown
    }

    void frame() { engine->step(1.0 / 60); }

    std::unique_ptr<Engine> engine;
};

void BM_StageEffectsFrame(benchmark::State& state) {
    BusyStage stage;
    const long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) stage.frame();
        frames += 1000;
    }
    const long allocations = bench::allocationCount() - before;  // before the counters' own
    state.counters["frames"] = double(frames);
    state.counters["allocs/frame"] = double(allocations) / double(frames);
}
BENCHMARK(BM_StageEffectsFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
