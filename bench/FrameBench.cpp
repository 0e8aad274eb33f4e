// One engine frame with many live components and routines: the frame loop's own cost.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace {

std::atomic<long> g_allocations{0};

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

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
        if (i < routines) s->StartRoutine(pulse(beats));
    }
    engine.step(1.0 / 60);  // Start runs once, outside the measurement
    long before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs/frame"] = double(g_allocations.load() - before) / double(frames);
    benchmark::DoNotOptimize(beats);
}

}  // namespace

// Counting allocations shows whether a steady frame allocates at all.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(BM_FrameWithComponentsAndRoutines)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);
