// What a song's stage costs to load headless, cold: its prefab with the nested characters,
// their sheets and clips, the scenery's pictures and the note skin, read from disk and
// instantiated, as the gameplay does while the song's audio is being prepared. The aim is
// under 300 ms a stage. Each iteration drops every cached resource first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "sdk/SdkServices.h"

using namespace engine;

namespace {

const char* const kStages[] = {"tutorial", "dj-sam-set_bao-neon", "ong-vua-tra-sua_da-it-duong-nhieu", "default-map"};

struct Headless {
    Headless() {
        Log::SetEcho(false);
        EngineConfig config;
        config.manualClock = true;
        config.logToFile = false;
        config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-stageloadbench-" + std::to_string(::getpid()));
        config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();
    }
    std::unique_ptr<Engine> engine;
};

void BM_StageLoadCold(benchmark::State& state) {
    Headless headless;
    const std::string id = kStages[state.range(0)];
    state.SetLabel(id);
    for (auto _ : state) {
        state.PauseTiming();
        Resources::UnloadAll();
        state.ResumeTiming();
        auto stage = Resources::Load<Prefab>("maps/" + id);
        auto skin = Resources::Load<Prefab>("notes/default-note");
        if (!stage || !skin) {
            state.SkipWithError("the stage or the skin is missing: build the content first");
            return;
        }
        GameObject* root = GameObject::Instantiate(*stage->root());
        GameObject* line = GameObject::Instantiate(*skin->root());
        headless.engine->step(1.0 / 60);  // everything wakes and starts
        state.PauseTiming();
        GameObject::DestroyImmediate(root);
        GameObject::DestroyImmediate(line);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageLoadCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
