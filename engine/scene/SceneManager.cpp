/*
 * Queues scene loads by name and carries them out in order when processPending() runs. A request
 * becomes a Pending entry, whose content comes from a registered builder or from the data source;
 * start() picks between them, prepare() gets the data ready and activate() swaps the scenes. The
 * static calls reach the queue through current_, while the caller follows a background load
 * through the AsyncOperation it shares with the entry.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Built on first use, so a registration made during static initialization finds the map ready. The
// transparent std::less<> lets a string_view be looked up without making a string.
std::map<std::string, SceneManager::Builder, std::less<>>& builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> b;
    return b;
}

}  // namespace

float AsyncOperation::progress() const {
    // Reading fills the first 0.9 of the scale: half read shows as 0.45. The larger value wins, so
    // progress_ acts as a floor.
    if (reading_ && !done_) return std::max(progress_, 0.9f * std::clamp(reading_->progress(), 0.0f, 1.0f));
    return progress_;
}

std::shared_ptr<AsyncOperation> AsyncOperation::Manual() {
    auto op = std::make_shared<AsyncOperation>();
    op->manual_ = true;
    return op;
}

void AsyncOperation::setManualProgress(float progress) {
    if (!manual_) return Log::Warning("AsyncOperation: only a manual load takes its progress by hand");
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    // Reaching 1 means both done and succeeded; a lower value set afterwards takes both back.
    done_ = progress_ >= 1;
    succeeded_ = done_;
}

SceneManager::SceneManager(World& world) : world_(world) { current_ = this; }

SceneManager::~SceneManager() {
    // A manager made later has taken over current_, and destroying an older one must not clear it.
    if (current_ == this) current_ = nullptr;
}

void SceneManager::RegisterScene(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }

void SceneManager::UnregisterScene(std::string_view name) {
    if (auto it = builders().find(name); it != builders().end()) builders().erase(it);
}

void SceneManager::LoadScene(std::string_view name) {
    if (!current_) return Log::Error("LoadScene('" + std::string(name) + "'): no engine is running");
    Pending p;
    p.name = std::string(name);
    current_->pending_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!current_) {
        Log::Error("LoadSceneAsync('" + std::string(name) + "'): no engine is running");
        op->done_ = true;
        return op;
    }
    Pending p;
    p.name = std::string(name);
    p.op = op;
    current_->pending_.push_back(std::move(p));
    // Started at once rather than at the end of the frame, so the reading gets going even behind
    // other waiting loads.
    current_->start(current_->pending_.back());
    return op;
}

void SceneManager::AbandonLoad(const std::shared_ptr<AsyncOperation>& op) {
    if (!current_ || !op) return;
    auto& pending = current_->pending_;
    // The loading thread keeps its own hold on the data it reads, so the entry can go at once.
    auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) { return p.op == op; });
    if (it == pending.end()) return;
    op->reading_ = nullptr;
    op->done_ = true;
    pending.erase(it);
}

Scene* SceneManager::GetActiveScene() { return World::current() ? World::current()->activeScene() : nullptr; }

Event<Scene&>& SceneManager::sceneLoaded() {
    static Event<Scene&> fallback;
    // With no manager current, callers still get a valid event, but activate() raises the
    // manager's own one, so handlers added to the fallback are not carried over.
    return current_ ? current_->sceneLoaded_ : fallback;
}

void SceneManager::start(Pending& p) {
    p.started = true;
    if (auto it = builders().find(p.name); it != builders().end()) {
        // A registered builder wins over content of the same name. It is copied, so unregistering
        // the name later does not affect this load.
        p.builder = it->second;
        return;
    }
    if (source_) p.data = source_(p.name, p.op != nullptr);
    if (p.data && p.op) {
        // The task captures the data pointer and not the entry, because entries move when pending_
        // grows or shrinks.
        p.reading = BackgroundWorker::run([data = p.data] { data->prepare(); });
        p.op->reading_ = p.data;
    }
}

// Returns false when the load has failed. True alone does not mean ready: while the loading thread
// is still reading, p.prepared stays false and the caller has to check it.
bool SceneManager::prepare(Pending& p) {
    if (!p.started) start(p);
    if (!p.builder && !p.data) {
        Log::Error("Scene '" + p.name + "' could not be loaded: no scene of that name is registered or in content");
        return false;
    }
    if (p.reading) {
        if (!p.reading->isDone()) {
            if (!BackgroundWorker::waitsForCompletion()) return true;  // still reading; not prepared yet
            p.reading->wait();
        }
        if (!p.reading->failure().empty()) {
            Log::Error("Scene '" + p.name + "' could not be loaded: " + p.reading->failure());
            return false;
        }
    } else if (p.data) {
        // A load without an operation has no background task, so its data is read right here and
        // the frame waits for it.
        p.data->prepare();
    }
    p.prepared = true;
    return true;
}

void SceneManager::activate(Pending& p) {
    // The old scenes are torn down before the new one is built, so the builder does not meet their
    // objects.
    Scene& scene = world_.replaceScenes(p.name);
    Time::markLevelLoaded();
    if (p.builder) p.builder(scene);
    else p.data->build(scene);
    p.data = nullptr;  // what was read ahead and not used goes now
    if (p.op) {
        p.op->reading_ = nullptr;
        p.op->progress_ = 1;
        p.op->succeeded_ = true;
        // The operation is complete before sceneLoaded_ is raised, so a handler that looks at it
        // sees it done.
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
                if (p.op) {
                    p.op->reading_ = nullptr;
                    p.op->done_ = true;
                }
                pending_.erase(pending_.begin());
                continue;
            }
            if (!p.prepared) return;  // the loading thread is still at it
            if (p.op) {
                p.op->progress_ = 0.9f;
                return;  // a background load activates in a later frame at the earliest
            }
        }
        if (p.op && !p.op->allowSceneActivation) return;
        // The entry leaves the queue before activation, since a builder or hook may ask for
        // another load; that grows pending_ and would leave p dangling. A load added this way is
        // picked up by the same loop.
        Pending current = std::move(p);
        pending_.erase(pending_.begin());
        activate(current);
    }
}

}  // namespace engine
