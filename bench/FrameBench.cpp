// One engine frame with many live components and routines: the frame loop's own cost.
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Never returns: each pass adds one beat and waits for the next frame. It holds a reference to the
// caller's counter, which has to outlive every resume.
engine::Routine pulse(int& beats) {
    for (;;) {
        ++beats;
        co_await engine::NextFrame{};
    }
}

void BM_FrameWithComponentsAndRoutines(benchmark::State& state) {
    const int components = int(state.range(0));
    const int routines = int(state.range(1));
    engine::Log::SetEcho(false);
    auto dataDir = std::filesystem::temp_directory_path() / "ivorak-bench-frame";
    engine::EngineConfig config;
    config.manualClock = true;
    config.dataDir = dataDir;
    config.logToFile = false;
    engine::Engine engine(config);
    int beats = 0;
    for (int i = 0; i < components; ++i) {
        auto* go = engine::GameObject::Create("Spinner");
        auto* s = go->AddComponent<Spinner>();
        // Only the first components get a routine: with {10000, 1000}, objects 0 to 999 run one
        // and the other 9000 just update.
        if (i < routines) s->StartRoutine(pulse(beats));
    }
    engine.step(1.0 / 60);  // Start runs once, outside the measurement
    // Taken after the first step, so creating the objects and starting them does not count in
    // allocs/frame.
    long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    benchmark::DoNotOptimize(beats);
}

}  // namespace

// Both sizes keep ten components to a routine, so the two rows show how the frame's cost grows
// with the load.
BENCHMARK(BM_FrameWithComponentsAndRoutines)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);
