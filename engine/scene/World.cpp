#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Names a component whose hook failed; the hook may have destroyed it before throwing, and
// then only its type (kept by the registry, not by the component) is left to tell.
std::string failedHook(const char* hook, const Ref<Component>& self, const std::string& typeName) {
    if (const Component* c = self.get(); c && !c->isDestroyed()) return std::string(hook) + " of " + c->describe() + " failed";
    return std::string(hook) + " of a " + typeName + " (destroyed in it) failed";
}

// A hook that throws is logged with its object and the frame goes on.
template <class Fn>
void guarded(Component& c, const char* hook, Fn&& fn) {
    const Ref<Component> self(&c);
    const std::string& typeName = c.typeName();
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(failedHook(hook, self, typeName) + ": " + e.what());
    } catch (...) {
        Log::Error(failedHook(hook, self, typeName));
    }
}

template <class T>
std::vector<Ref<T>> handlesOf(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (const auto& p : list) out.emplace_back(p.get());
    return out;
}

// The handles of a list taken into a spare list that goes back to its pool when the walk ends:
// hooks may switch objects on and off inside the walk, so several can be out at once.
template <class T>
class HandleWalk {
public:
    HandleWalk(std::vector<std::vector<Ref<T>>>& spares, const std::vector<std::unique_ptr<T>>& list)
        : spares_(spares) {
        if (!spares_.empty()) {
            handles_ = std::move(spares_.back());
            spares_.pop_back();
        }
        handles_.clear();
        handles_.reserve(list.size());
        for (const auto& p : list) handles_.emplace_back(p.get());
    }
    ~HandleWalk() { spares_.push_back(std::move(handles_)); }
    HandleWalk(const HandleWalk&) = delete;
    HandleWalk& operator=(const HandleWalk&) = delete;

    auto begin() const { return handles_.begin(); }
    auto end() const { return handles_.end(); }

private:
    std::vector<std::vector<Ref<T>>>& spares_;
    std::vector<Ref<T>> handles_;
};

}  // namespace

World::World() : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {
    current_ = this;
    routines_.makeCurrent();
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled"));
    active_ = scenes_.back().get();
}

World::~World() {
    // Everything still alive is destroyed with its hooks, like at application quit.
    // An OnDestroy may destroy another top object at once; those are skipped when their turn comes.
    for (auto& scene : scenes_)
        for (const Ref<GameObject>& root : handlesOf(scene->roots_))
            if (GameObject* o = root.get()) destroyObjectTree(*o);
    for (const Ref<GameObject>& root : handlesOf(persistent_->roots_))
        if (GameObject* o = root.get()) destroyObjectTree(*o);
    scenes_.clear();
    persistent_.reset();
    if (current_ == this) current_ = nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

Scene& World::replaceScenes(const std::string& name) {
    for (auto& scene : scenes_) {
        scene->loaded_ = false;
        for (const Ref<GameObject>& root : handlesOf(scene->roots_))
            if (GameObject* o = root.get()) destroyObjectTree(*o);
    }
    scenes_.clear();
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    active_ = scenes_.back().get();
    updates_.compact();
    return *active_;
}

void World::runStarts() {
    startBatch_.clear();
    std::swap(startBatch_, startQueue_);
    std::stable_sort(startBatch_.begin(), startBatch_.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* ca = a.get();
        const Component* cb = b.get();
        if (!ca || !cb) return ca != nullptr && cb == nullptr;
        if (ca->type().executionOrder != cb->type().executionOrder)
            return ca->type().executionOrder < cb->type().executionOrder;
        return ca->creationIndex_ < cb->creationIndex_;
    });
    for (auto& ref : startBatch_) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
        c->started_ = true;
        c->inUpdateList_ = true;
        updates_.add(c, c->type().executionOrder, c->creationIndex_);
        guarded(*c, "Start", [c] { c->Start(); });
    }
    startBatch_.clear();
    updates_.mergePending();
}

void World::runUpdates() {
    updates_.forEach([](Component* c) {
        if (c->isActiveAndEnabled()) guarded(*c, "Update", [c] { c->Update(); });
    });
}

void World::runLateUpdates() {
    updates_.forEach([](Component* c) {
        if (c->isActiveAndEnabled()) guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
    });
}

void World::runFixedUpdates() {
    updates_.forEach([](Component* c) {
        if (c->isActiveAndEnabled()) guarded(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    });
}

void World::broadcast(const std::function<void(Component&)>& call) {
    // A listener may destroy others at once; the ones gone by their turn are skipped.
    std::vector<Ref<Component>> listeners;
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->rootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(false)) listeners.emplace_back(c);
    for (const Ref<Component>& ref : listeners)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) guarded(*c, "Application event", [&] { call(*c); });
}

void World::destroyLater(Object* object) {
    if (!object) return;
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::flushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is waiting.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.get()) destroyNow(o);
    }
    updates_.compact();
}

void World::destroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) destroyObjectTree(*go);
    else if (auto* c = dynamic_cast<Component*>(object)) destroyComponentNow(*c);
}

void World::activated(GameObject& o) {
    // A hook may destroy a component of this object, or the object itself, at once: walk weak
    // handles taken before the first hook rather than the lists the hooks change.
    Ref<GameObject> self(&o);
    for (const Ref<Component>& ref : HandleWalk(spareComponentLists_, o.components_)) {
        if (Component* c = ref.get(); c && !c->destroyed_) wake(*c);
        if (!self || !o.activeInHierarchy()) return;  // destroyed, or a hook switched it off again
    }
    for (const Ref<GameObject>& ref : HandleWalk(spareChildLists_, o.children_)) {
        if (GameObject* child = ref.get(); child && child->activeSelf_ && !child->destroying_) activated(*child);
        if (!self || !o.activeInHierarchy()) return;
    }
}

void World::deactivated(GameObject& o) {
    Ref<GameObject> self(&o);
    for (const Ref<Component>& ref : HandleWalk(spareComponentLists_, o.components_)) {
        if (Component* c = ref.get()) {
            routines_.stopAll(*c);
            sleep(*c);
        }
        if (!self) return;
    }
    for (const Ref<GameObject>& ref : HandleWalk(spareChildLists_, o.children_)) {
        if (GameObject* child = ref.get(); child && child->activeSelf_) deactivated(*child);
        if (!self) return;
    }
}

void World::leftWorld(GameObject& o) {
    // Whoever holds the tree now may free it without the world knowing: nothing of it may stay
    // in the update list.
    for (const auto& c : o.components_)
        if (c->inUpdateList_) {
            c->inUpdateList_ = false;
            updates_.remove(c.get(), c->type().executionOrder, c->creationIndex_);
        }
    for (const auto& child : o.children_) leftWorld(*child);
}

void World::componentAdded(Component& c) {
    if (c.gameObject_->activeInHierarchy()) wake(c);
}

void World::componentEnabled(Component& c, bool enabled) {
    if (!c.gameObject_->activeInHierarchy() || c.destroyed_) return;
    if (enabled) wake(c);
    else sleep(c);
}

void World::wake(Component& c) {
    Ref<Component> self(&c);  // a hook may destroy the component at once
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
        if (!self || c.destroyed_ || !c.gameObject_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (self && !c.started_ && !c.startQueued_ && !c.destroyed_) {
            c.startQueued_ = true;
            startQueue_.push_back(Ref<Component>(&c));
        }
        // Started, then taken out of every scene and brought back: it updates again, without
        // a second Start.
        if (self && c.started_ && !c.inUpdateList_ && !c.destroyed_) {
            c.inUpdateList_ = true;
            updates_.add(&c, c.type().executionOrder, c.creationIndex_);
        }
    }
}

void World::sleep(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::tearDown(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> self(&c);
    routines_.stopAll(c);
    sleep(c);
    if (!self || c.destroyed_) return;  // its OnDisable destroyed it already
    c.destroyed_ = true;
    if (c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (c.inUpdateList_) updates_.remove(&c, c.type().executionOrder, c.creationIndex_);
    routines_.stopAll(c);  // OnDestroy may have started one
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> self(&c);
    tearDown(c);
    if (!self) return;
    GameObject* owner = c.gameObject_;
    if (owner->destroying_) return;  // goes with its object; erasing would shift the teardown walk
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::destroyObjectTree(GameObject& o) {
    if (o.destroying_) return;
    Ref<GameObject> self(&o);
    if (o.activeInHierarchy()) deactivated(o);
    if (!self) return;  // an OnDisable destroyed it already
    tearDownTree(o);
    std::unique_ptr<GameObject> owned;
    if (o.parent_) owned = o.parent_->detachChild(&o);
    else if (o.scene_) owned = o.scene_->release(&o);
    // Detached trees (prefab assets) are freed by whoever owns them.
}

void World::tearDownTree(GameObject& o) {
    o.destroying_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) tearDown(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (!o.children_[i]->destroying_) tearDownTree(*o.children_[i]);
}

}  // namespace engine
