#pragma once
#include <memory>
#include <string>

namespace engine {

class GameObject;

// A template object tree loaded from "<path>.prefab". Its objects live in no scene and never
// run; GameObject::Instantiate makes live copies.
class Prefab {
public:
    Prefab(std::string path, std::unique_ptr<GameObject> root);
    ~Prefab();
    const std::string& path() const { return path_; }
    GameObject* root() const { return root_.get(); }

private:
    std::string path_;
    std::unique_ptr<GameObject> root_;
};

void registerPrefabLoader();

}  // namespace engine
