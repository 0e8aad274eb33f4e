#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: a name and the objects at its top, which it owns.
class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    std::vector<GameObject*> rootObjects() const;
    World& world() const { return world_; }

    // Takes a detached tree and puts it at the top of this scene; it wakes up if active.
    GameObject* adopt(std::unique_ptr<GameObject> object);

private:
    friend class World;
    friend class GameObject;

    std::unique_ptr<GameObject> release(GameObject* root);

    World& world_;
    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
