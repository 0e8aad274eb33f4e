// What the frames cost while the stage catalogue of "ModeSelect" fills its cells from the song
// list (one cell a fixed step, each a copy of the stage-cell template with its opponent icon),
// the catalogue open over the screen. The worst frame of a fill is the figure that matters: it
// must stay under 16 ms. On the offscreen back end each frame is also drawn in software.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BuiltInContent.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/menus/CharacterSelect.h"
#include "game/play/LevelController.h"

using namespace engine;

namespace {

constexpr const char* kStage = "SelectionPanel/Canvas/SafeArea/Stage";

struct ModeSelectScreen {
    explicit ModeSelectScreen(RenderBackendKind backend) {
        EngineConfig config = bench::builtInContentConfig("stagecat-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();
        RenderOptions options;
        options.backend = backend;
        std::string error;
        installDisplay(*engine, options, error);
    }
    ~ModeSelectScreen() {
        std::filesystem::path dir = engine->config().dataDir;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void frame() { engine->step(1.0 / 60); }

    std::unique_ptr<Engine> engine;
};

void BM_StageCatalogueFill(benchmark::State& state) {
    ModeSelectScreen screen(state.range(0) ? RenderBackendKind::Offscreen : RenderBackendKind::Null);
    double worst = 0, total = 0;
    int64_t frames = 0, fills = 0;
    size_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("ModeSelect");
        for (int i = 0; i < 30; ++i) screen.frame();
        GameObject* stage = GameObject::FindByPath(kStage);
        auto* catalogue = stage ? stage->GetComponent<game::CharacterSelect>() : nullptr;
        if (!catalogue || !game::LevelController::Instance) {
            state.SkipWithError("ModeSelect has no stage catalogue or no song list");
            return;
        }
        const size_t wanted = game::LevelController::Instance->listLevel.size() + 1;
        GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Frame")->SetActive(true);
        catalogue->Open();
        state.ResumeTiming();
        // Until the last cell is in, and one frame more to draw it.
        for (int guard = 0; guard < 600; ++guard) {
            const auto start = std::chrono::steady_clock::now();
            screen.frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            if (catalogue->cellContainer->childCount() >= wanted) break;
        }
        cells = catalogue->cellContainer->childCount();
        ++fills;
    }
    state.counters["cells"] = double(cells);
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    state.counters["frames/fill"] = fills ? double(frames) / double(fills) : 0;
}
BENCHMARK(BM_StageCatalogueFill)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same screen once every cell is in: what a frame costs with nothing being added, to set
// the fill's frames against (on the offscreen back end most of both is software drawing).
void BM_StageCatalogueFilled(benchmark::State& state) {
    ModeSelectScreen screen(state.range(0) ? RenderBackendKind::Offscreen : RenderBackendKind::Null);
    SceneManager::LoadScene("ModeSelect");
    for (int i = 0; i < 30; ++i) screen.frame();
    GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Frame")->SetActive(true);
    GameObject::FindByPath(kStage)->GetComponent<game::CharacterSelect>()->Open();
    for (int i = 0; i < 60; ++i) screen.frame();
    double worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_StageCatalogueFilled)->ArgName("offscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
