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
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/GameUIController.h"
#include "game/ingame/HealthBar.h"
#include "game/ingame/TextScoreBonusEffect.h"
#include "game/ingame/TouchEffect.h"

using namespace engine;

namespace {

// The numbers the info line reads, as a song in play would give them.
class SongInPlay : public Component, public game::GameUIController {
public:
    int score = 0;
    int misses = 3;
    game::GameState gameState() const override { return game::GameState::PLAYING; }
    int currentScore() const override { return score; }
    int currentMisses() const override { return misses; }
    Transform* hitLineTransform() const override { return nullptr; }
    float GetAccuracy() override { return 97.5f; }
    float GetPerfectPercent() override { return 80; }
    float GetSpeedRate() override { return 1.6f; }
    void PauseGame() override {}
    void ResumeGame() override {}
    void PauseTutorial() override {}
    void ResumeTutorial() override {}
    void gameOver() override {}
    void Revival() override {}
    void ReloadScene() override {}
    void StartLoadNextLevel() override {}
    void NextLevel() override {}
    void PreviousLevel() override {}
    void ReplayLevel() override {}
    void GoToHome() override {}
    void SkipAnimation() override {}
};

struct HudScene {
    explicit HudScene(RenderBackendKind backend) {
        Log::SetEcho(false);
        EngineConfig config;
        config.manualClock = true;
        config.logToFile = false;
        config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-hudbench-" + std::to_string(::getpid()));
        config.contentRoots = {IVORAK_GENERATED_DIR, IVORAK_CONTENT_SOURCE_DIR};
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();
        RenderOptions options;
        options.backend = backend;
        std::string error;
        installDisplay(*engine, options, error);

        controller = GameObject::Create("GameController")->AddComponent<SongInPlay>();
        game::GameUIController::current = controller;
        hud = place("ingame/GameHud");
        ui = hud->GetComponent<game::GameUI>();
        bar = hud->Find("HealthBar")->GetComponent<game::HealthBar>();
        popup = place("ingame/RatingPopup")->GetComponent<game::TextScoreBonusEffect>();
        touch = place("ingame/TouchEffect")->GetComponent<game::TouchEffect>();
        engine->step(1.0 / 60);
        bar->Reset(nullptr);
        ui->EndAnimation();
        ui->UpdateScoreInfo();
        for (int i = 0; i < 120; ++i) engine->step(1.0 / 60);
    }
    ~HudScene() {
        game::GameUIController::current.reset();
        std::filesystem::path dir = engine->config().dataDir;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static GameObject* place(const char* path) { return GameObject::Instantiate(*Resources::Load<Prefab>(path)->root()); }

    // What the gameplay controller and the tile ask of the HUD when a PERFECT lands.
    void perfect(int combo) {
        controller->score += 350;
        ui->UpdateScoreInfo();
        popup->PlayEffectByState(game::TextScoreBonusEffect::PERFECT, combo < 2 ? "" : " x" + std::to_string(combo));
        touch->SetColorId(combo & 3);
        touch->particle->Play();
        bar->Increase(1);
    }

    std::unique_ptr<Engine> engine;
    SongInPlay* controller = nullptr;
    GameObject* hud = nullptr;
    game::GameUI* ui = nullptr;
    game::HealthBar* bar = nullptr;
    game::TextScoreBonusEffect* popup = nullptr;
    game::TouchEffect* touch = nullptr;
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
