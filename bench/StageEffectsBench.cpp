// What a stage's decorations cost a frame in steady play: a plain beat clock at 200 bpm pulsing
// and triggering its beat objects, parallax layers following a stage root that the camera keeps
// moving, shakes, sways, rotations and a due music-time trigger, on the null back end. The
// allocation counter shows what a frame allocates (beats included). One iteration is 1000 frames,
// so its time in milliseconds reads as microseconds a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "engine/app/Engine.h"
#include "engine/app/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameComponents.h"
#include "game/core/GameStatic.h"
#include "game/play/GameController.h"
#include "game/play/MusicController.h"
#include "game/stage/AnimationTick.h"
#include "game/stage/BPMTick.h"
#include "game/stage/DoTrigger.h"
#include "game/stage/ImageScaleTick.h"
#include "game/stage/MovingLoop.h"
#include "game/stage/ParallaxBackground.h"
#include "game/stage/RotationLoop.h"
#include "game/stage/ShakeRandom.h"
#include "game/stage/TimeMusicTrigger.h"

using namespace engine;

namespace {

constexpr int kEach = 20;  // decorations of every kind

struct FeedAt : game::MusicController {
    float now = 0;
    float GetCurrentTimePlay() override { return now; }
};

struct BusyStage {
    BusyStage() {
        Log::SetEcho(false);
        EngineConfig config;
        config.manualClock = true;
        config.logToFile = false;
        config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-stagebench-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
        registerEngineComponents();
        game::RegisterGameComponents();

        // A song as the decorations see it; its controller sleeps, so it loads nothing.
        GameObject* holder = GameObject::Create("Song");
        holder->SetActive(false);
        auto* controller = holder->AddComponent<game::GameController>();
        feed = holder->AddComponent<FeedAt>();
        controller->musicController = feed;
        root = GameObject::Create("Stage");
        controller->stageRoot = root;
        game::GameController::Instance = controller;
        auto* hub = holder->AddComponent<game::GameStatic>();
        game::GameStatic::Instance = hub;
        hub->gameController = controller;

        auto* clock = GameObject::Create("Beat", root)->AddComponent<game::BPMTick>();
        clock->bpm = 200;
        auto* timed = GameObject::Create("AtTime", root)->AddComponent<game::TimeMusicTrigger>();
        timed->timeTrigger = 1;
        for (int i = 0; i < kEach; ++i) {
            GameObject* light = GameObject::Create("Light" + std::to_string(i), root);
            light->AddComponent<game::ImageScaleTick>()->scale = {1.2f, 1.2f};
            clock->beatObjects.emplace_back(light);
            GameObject* flash = GameObject::Create("Flash" + std::to_string(i), root);
            flash->AddComponent<game::AnimationTick>()->triggerName = "Beat";
            clock->beatObjects.emplace_back(flash);
            timed->listTrigger.emplace_back(flash->GetComponent<game::AnimationTick>());
            GameObject::Create("Layer" + std::to_string(i))->AddComponent<game::ParallaxBackground>()->parallaxEffectMultiplier =
                0.05f * float(i);
            GameObject::Create("Sign" + std::to_string(i), root)->AddComponent<game::ShakeRandom>();
            GameObject::Create("Lantern" + std::to_string(i), root)->AddComponent<game::MovingLoop>();
            GameObject::Create("Wheel" + std::to_string(i), root)->AddComponent<game::RotationLoop>();
        }
        for (int i = 0; i < 120; ++i) frame();  // everything started, the trigger fired, pools grown
    }

    void frame() {
        t += 1.0 / 60;
        feed->now = float(t);
        root->transform().setPosition({float(std::sin(t)), 0, 0});  // the camera focus swings
        engine->step(1.0 / 60);
    }

    std::unique_ptr<Engine> engine;
    FeedAt* feed = nullptr;
    GameObject* root = nullptr;
    double t = 0;
};

void BM_StageEffectsFrame(benchmark::State& state) {
    BusyStage stage;
    const long before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) stage.frame();
        frames += 1000;
    }
    state.counters["frames"] = double(frames);
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
}
BENCHMARK(BM_StageEffectsFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
