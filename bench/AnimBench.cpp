// What tweens and animators cost per frame: the stage's beat pulses and decorations, and the
// singers' state machines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "SingerAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A headless engine for the objects to live in, with a data folder of its own.
struct BenchEngine {
    BenchEngine() {
        Log::SetEcho(false);
        EngineConfig config;
        config.manualClock = true;
        config.logToFile = false;
        config.dataDir = std::filesystem::temp_directory_path() / ("ivorak-animbench-" + std::to_string(::getpid()));
        engine = std::make_unique<Engine>(config);
    }
    ~BenchEngine() {
        std::filesystem::path dir = engine->config().dataDir;
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::unique_ptr<Engine> engine;
};

// Tweens under way, moved by one pass of the library: each object pulses its scale on a yoyo
// loop and sways sideways, as beat effects and decorations do.
void BM_TweenPass(benchmark::State& state) {
    BenchEngine bench;
    const int objects = int(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject* o = GameObject::Create("Decoration");
        Tweens::scale(o->transform(), 1.2f, 0.5f).setLoops(-1, LoopType::Yoyo);
        Tweens::localMoveX(o->transform(), 3, 1.5f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) TweenManager::update(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * objects * 2);
    Tweens::killAll();
}
BENCHMARK(BM_TweenPass)->Arg(10)->Arg(100)->Arg(1000);

// A rating pop-up's whole life: made, run for its second, finished.
void BM_PopUpSequence(benchmark::State& state) {
    BenchEngine bench;
    GameObject* label = GameObject::Create("Label");
    float alpha = 1;
    for (auto _ : state) {
        Tweens::kill(label);
        Tweens::sequence()
            .setId(label)
            .append(Tweens::scale(label->transform(), 1.0f, 0.1f))
            .appendInterval(0.5f)
            .append(Tweens::to([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.4f));
        for (int frame = 0; frame < 61; ++frame) TweenManager::update(1.0f / 60, 1.0f / 60);
    }
}
BENCHMARK(BM_PopUpSequence);

// Singers idling and singing: each animator steps its state machine and poses its object from
// a clip with four curves; every eighth frame a sing trigger comes.
void BM_AnimatorStep(benchmark::State& state) {
    BenchEngine bench;
    auto controller = bench::singerController("bench");
    const int count = int(state.range(0));
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        auto* a = GameObject::Create("Singer")->AddComponent<Animator>();
        a->setController(controller);
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        bool sing = ++frame % 8 == 0;
        for (Animator* a : animators) {
            if (sing) a->SetTrigger("Sing0");
            a->step(1.0f / 60);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorStep)->Arg(3)->Arg(100);

}  // namespace
