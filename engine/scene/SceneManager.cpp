#include "engine/scene/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> b;
    return b;
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) { current_ = this; }

SceneManager::~SceneManager() {
    if (current_ == this) current_ = nullptr;
}

void SceneManager::RegisterScene(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }

void SceneManager::UnregisterScene(std::string_view name) {
    if (auto it = builders().find(name); it != builders().end()) builders().erase(it);
}

void SceneManager::LoadScene(std::string_view name) {
    if (!current_) return Log::Error("LoadScene('" + std::string(name) + "'): no engine is running");
    current_->pending_.push_back(Pending{std::string(name), nullptr, false, {}});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!current_) {
        Log::Error("LoadSceneAsync('" + std::string(name) + "'): no engine is running");
        op->done_ = true;
        return op;
    }
    current_->pending_.push_back(Pending{std::string(name), op, false, {}});
    return op;
}

Scene* SceneManager::GetActiveScene() { return World::current() ? World::current()->activeScene() : nullptr; }

Event<Scene&>& SceneManager::sceneLoaded() {
    static Event<Scene&> fallback;
    return current_ ? current_->sceneLoaded_ : fallback;
}

bool SceneManager::prepare(Pending& p) {
    p.prepared = true;
    if (auto it = builders().find(p.name); it != builders().end()) {
        p.build = it->second;
    } else if (source_) {
        p.build = source_(p.name);
    }
    if (!p.build) {
        Log::Error("Scene '" + p.name + "' could not be loaded: no scene of that name is registered or in content");
        return false;
    }
    return true;
}

void SceneManager::activate(Pending& p) {
    Scene& scene = world_.replaceScenes(p.name);
    Time::markLevelLoaded();
    p.build(scene);
    if (p.op) {
        p.op->progress_ = 1;
        p.op->succeeded_ = true;
        p.op->done_ = true;
    }
    Log::Info("Scene loaded: " + p.name);
    sceneLoaded_.invoke(scene);
}

void SceneManager::processPending() {
    // Loads run in the order asked; one held back by its activation flag holds back the rest.
    while (!pending_.empty()) {
        Pending& p = pending_.front();
        if (!p.prepared) {
            bool ok = prepare(p);
            if (!ok) {
                if (p.op) p.op->done_ = true;
                pending_.erase(pending_.begin());
                continue;
            }
            if (p.op) {
                p.op->progress_ = 0.9f;
                return;  // a background load activates in a later frame at the earliest
            }
        }
        if (p.op && !p.op->allowSceneActivation) return;
        Pending current = std::move(p);
        pending_.erase(pending_.begin());
        activate(current);
    }
}

}  // namespace engine
