#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/UpdateList.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

// Everything that lives: the loaded scenes, the scene kept across loads, the components'
// lifecycle, the frame's update order and the objects waiting to be destroyed.
// The engine owns one; World::current() reaches it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }

    Scene* activeScene() const { return active_; }
    Scene& persistentScene() { return *persistent_; }
    // Loaded scenes in search order: the active scenes first, then the persistent one.
    std::vector<Scene*> loadedScenes() const;

    // Replaces every loaded scene but the persistent one by a new, empty scene.
    Scene& replaceScenes(const std::string& name);

    // Frame steps.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runFixedUpdates();
    void flushDestroyed();
    void broadcast(const std::function<void(Component&)>& call);

    void destroyLater(Object* object);
    void destroyNow(Object* object);

    RoutineScheduler& routines() { return routines_; }
    size_t updatingCount() const { return updates_.size(); }

    // Lifecycle events raised by objects and components.
    void activated(GameObject& object);    // became active in the hierarchy of a loaded scene
    void deactivated(GameObject& object);  // stops being so
    void leftWorld(GameObject& object);    // moved into a tree that is in no scene
    void componentAdded(Component& component);
    void componentEnabled(Component& component, bool enabled);
    uint64_t nextCreationIndex() { return ++creationCounter_; }

private:
    void wake(Component& c);
    void sleep(Component& c);
    void destroyObjectTree(GameObject& object);
    void tearDownTree(GameObject& object);
    void destroyComponentNow(Component& component);
    void tearDown(Component& c);

    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    UpdateList updates_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<Object>> destroyQueue_;
    // Spare handle lists for walking an object's components and children while hooks change
    // them; kept with their capacity so switching pooled objects on and off allocates nothing.
    std::vector<std::vector<Ref<Component>>> spareComponentLists_;
    std::vector<std::vector<Ref<GameObject>>> spareChildLists_;
    RoutineScheduler routines_;
    uint64_t creationCounter_ = 0;
    static inline World* current_ = nullptr;
};

}  // namespace engine
