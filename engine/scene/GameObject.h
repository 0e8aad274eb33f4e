#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;

// A node of a scene: a name, an active flag, a transform, ordered children and components.
// Objects own their components and children; a scene owns its top objects. Everyone else
// holds a Ref<GameObject>.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creation and destruction in the loaded scenes.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Copies a whole tree (components and their fields; references inside the tree point to the
    // copy) under parent, or at the top of the active scene. The copy keeps the original's
    // local placement.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation,
                                   GameObject* parent = nullptr);
    // The same copy, detached from every scene (for templates built from templates).
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
    // Destroys at the end of the frame (objects with their children, or one component).
    static void Destroy(Object* object);
    static void DestroyImmediate(Object* object);
    // Moves a top object into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // The first active, enabled component of T in the loaded scenes (scene order, then
    // hierarchy order), or with includeInactive any component of T.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The first active object with this name in the loaded scenes.
    static GameObject* FindByName(std::string_view name);
    // An object by its path from the top of a loaded scene ("Canvas/Panel/Play"), inactive
    // ones included.
    static GameObject* FindByPath(std::string_view path);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool isDestroying() const { return destroying_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    // A descendant by name or by a path of names joined with '/', inactive ones included.
    GameObject* Find(std::string_view path) const;

    // Puts a tree under this object; it wakes up if this object is live and active.
    GameObject* addChild(std::unique_ptr<GameObject> child);

    // An asset this object's fields reach only through a weak handle (a reference to a
    // template's object): it lives as long as the object or any copy of it, so releasing the
    // unused resources never takes it away.
    void keepAsset(std::shared_ptr<const void> asset) { keptAssets_.push_back(std::move(asset)); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(const ComponentType& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const { return index < components_.size() ? components_[index].get() : nullptr; }

    // "Top/Child/Grandchild", for log lines.
    std::string path() const;
    std::string describe() const override;

private:
    friend class World;
    friend class Scene;
    friend class Component;

    Component* attachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    static GameObject* attachCopy(std::unique_ptr<GameObject> copy, GameObject* parent, const std::string& name);
    static std::unique_ptr<GameObject> cloneTree(const GameObject& original, class RefRemap& map,
                                                 std::vector<Component*>& copies);
    void setSceneRecursive(Scene* scene);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // The first one, depth first, without a list: a tap's effect looks up its particles often.
    template <class T>
    T* firstInChildren(bool includeInactive) const;

    std::string name_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::shared_ptr<const void>> keptAssets_;
};

// The loaded scenes' objects, in the order FindObjectOfType searches them.
std::vector<GameObject*> loadedRootObjects();

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attachComponent(std::move(component), ComponentRegistry::typeOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->collectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::firstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeSelf_) return nullptr;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    for (const auto& child : children_)
        if (T* t = child->firstInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    collectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : loadedRootObjects())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive))
            if (includeInactive || t->isActiveAndEnabled()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : loadedRootObjects())
        for (T* t : root->GetComponentsInChildren<T>(includeInactive))
            if (includeInactive || t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

}  // namespace engine
