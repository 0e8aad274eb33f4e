#include "engine/tween/TweenModule.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/ModuleHost.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Phases in which the engine is not walking its module list.
bool canAddModuleNow() {
    switch (Time::phase()) {
        case FramePhase::Idle:
        case FramePhase::Fixed:
        case FramePhase::Start:
        case FramePhase::Update:
        case FramePhase::LateUpdate:
            return true;
        default:
            return false;
    }
}

bool pending = false;
ModuleHost* pendingFor = nullptr;

}  // namespace

void TweenModule::install(ModuleHost& engine) {
    if (engine.module<TweenModule>()) return;
    engine.addModule(std::make_unique<TweenModule>());
}

void TweenModule::ensureInstalled() {
    ModuleHost* engine = ModuleHost::running();
    if (!engine || engine->module<TweenModule>()) return;
    if (canAddModuleNow() && MainThread::isMainThread()) {
        install(*engine);
        return;
    }
    if (pending && pendingFor == engine) return;
    pending = true;
    pendingFor = engine;
    MainThread::post([engine] {
        pending = false;
        // An engine tearing down runs the queue one last time; it gets no new module then.
        if (ModuleHost::running() == engine && !Application::isQuitting()) install(*engine);
        else TweenManager::clear();
    });
}

void TweenModule::onAfterUpdate() { TweenManager::update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenModule::onShutdown() { TweenManager::clear(); }

}  // namespace engine
