/*
 * Keeps the tree of scene objects: who owns whom, which scene a node is in, whether it is live,
 * and how nodes are moved, copied and searched. Ownership travels as a unique_ptr between a
 * parent's children and a scene's roots, while parent_ and scene_ are plain back pointers that
 * have to be updated along with it. When a change makes an object live or stops it being so, the
 * World is told. Copying builds a detached tree, redirects its inner references and only then
 * attaches it, so the copy wakes up complete.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

uint64_t g_detachedCreation = 0;

uint64_t nextCreationIndex() {
    World* w = World::current();
    // Without a world the count comes from a separate counter, which starts at 1.
    return w ? w->nextCreationIndex() : ++g_detachedCreation;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go with us; nothing here calls hooks (the world has done that).
    children_.clear();
    // Children went first, so their destructors ran while this object's components still existed.
    // keptAssets_ is released after both, with the other members.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    if (parent) {
        object->parent_ = parent;
        GameObject* raw = object.get();
        parent->children_.push_back(std::move(object));
        // The scene has to be set before the test below, which is false without one. That same
        // test keeps parent->scene_ from being dereferenced when the parent is in no scene.
        raw->setSceneRecursive(parent->scene_);
        if (raw->activeInHierarchy()) parent->scene_->world().activated(*raw);
        return raw;
    }
    World* world = World::current();
    if (!world || !world->activeScene()) {
        Log::Error("GameObject::Create('" + object->name() + "'): no scene is loaded");
        return nullptr;
    }
    return world->activeScene()->adopt(std::move(object));
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // An object in no scene, such as a fresh clone, counts as inactive whatever the flags say.
    return scene_ != nullptr && scene_->isLoaded() && !destroying_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Under an inactive parent both values are false: the flag is stored and the world is not
    // told.
    if (was == now || !scene_) return;
    if (now) scene_->world().activated(*this);
    else scene_->world().deactivated(*this);
}

// Rewrites the pointers of the whole subtree and notifies nobody; telling the world is left to the
// caller.
void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setSceneRecursive(scene);
}

// Hands ownership to the caller, or null if child is not a direct child. The result still has its
// old scene_, so whoever places it has to set the new one.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // An object put under its own descendant would form a loop of owners, and the walks up parent_
    // would not end.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: " + path() + " cannot become a child of its own descendant " + newParent->path());
            return;
        }
    Scene* targetScene = newParent ? newParent->scene_ : (scene_ ? scene_ : nullptr);
    if (!targetScene && World::current()) targetScene = World::current()->activeScene();
    // Pose and liveness are read before the detach, because they depend on the old ancestors.
    Vector3 worldPosition = transform_.position();
    Vector3 worldScale = transform_.lossyScale();
    float worldRotation = transform_.rotation();
    bool was = activeInHierarchy();
    World* world = scene_ ? &scene_->world() : nullptr;

    // Keeps the object alive between leaving one list and joining the next. It is appended there,
    // so it becomes the last sibling.
    std::unique_ptr<GameObject> self;
    if (parent_) self = parent_->detachChild(this);
    else if (scene_) self = scene_->release(this);
    if (!self) {
        Log::Error("SetParent: " + path() + " is not owned by a scene or a parent");
        return;
    }
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        setSceneRecursive(newParent->scene_);
    } else if (targetScene) {
        parent_ = nullptr;
        setSceneRecursive(targetScene);
        targetScene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->transform_.lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. A parent scale
        // of 0 cannot be divided by, so the world scale is used as it is.
        auto ratio = [](float w, float p) { return p == 0 ? w : w / p; };
        transform_.setLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                  ratio(worldScale.z, parentScale.z)});
    }
    bool now = activeInHierarchy();
    // Moved under a parent in no scene, the object leaves the world it was in: that world
    // still switches it off and forgets its components.
    World* nowIn = scene_ ? &scene_->world() : world;
    // Moving from one live place to another makes neither call.
    if (was != now && nowIn) {
        if (now) nowIn->activated(*this);
        else nowIn->deactivated(*this);
    }
    // Also reached by an object that was already inactive, which the test above passes over.
    if (world && !scene_) world->leftWorld(*this);
}

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    // Also the answer for an object with neither parent nor scene.
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    size_t from = siblingIndex();
    index = std::min(index, list->size() - 1);
    auto owned = std::move((*list)[from]);
    // The index is the final position, counted after the removal: moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D.
    list->erase(list->begin() + std::ptrdiff_t(from));
    list->insert(list->begin() + std::ptrdiff_t(index), std::move(owned));
}

// The largest size_t, which SetSiblingIndex clamps to the last position.
void GameObject::SetAsLastSibling() { SetSiblingIndex(size_t(-1)); }

// Takes one name per level, starting with the direct children, so a single name does not search
// deeper. At each level the first match that is not being destroyed is followed, without going
// back to try a later sibling of the same name. An empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->children_)
            if (child->name_ == part && !child->destroying_) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

Component* GameObject::attachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    raw->creationIndex_ = nextCreationIndex();
    components_.push_back(std::move(component));
    // Comes last, so the world sees a component with its owner, type and index set. In a detached
    // tree nothing is announced here; the world hears of the tree when it is attached.
    if (scene_ && activeInHierarchy()) scene_->world().componentAdded(*raw);
    return raw;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("AddComponent: " + type.name + " cannot be made from data (no default constructor)");
        return nullptr;
    }
    return attachComponent(type.create(), type);
}

std::string GameObject::path() const {
    std::string out = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

std::string GameObject::describe() const { return name_ + " (GameObject)"; }

// Builds the copy of one node and then of its children, recording each original and its copy in
// map and the new components in copies. Copied fields may still refer to the original tree when
// this returns, because a target may be cloned later than the field that names it; CloneDetached
// redirects them. Components and children already being destroyed are left out.
std::unique_ptr<GameObject> GameObject::cloneTree(const GameObject& original, RefRemap& map,
                                              std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(original.name_);
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalScale(original.transform_.localScale());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->keptAssets_ = original.keptAssets_;
    map.add(&original, copy.get());
    for (const auto& source : original.components_) {
        if (source->isDestroyed()) continue;
        const ComponentType& type = source->type();
        if (!type.create) {
            Log::Warning("Instantiate: " + source->describe() + " has no default constructor and was not copied");
            continue;
        }
        auto made = type.create();
        for (const FieldInfo& field : type.fields) field.copy(*made, *source);
        // Written directly, since the copy is in no scene and nobody needs to hear of the change.
        made->enabled_ = source->enabled_;
        map.add(source.get(), made.get());
        copies.push_back(copy->attachComponent(std::move(made), type));
    }
    for (const auto& child : original.children_) {
        if (child->destroying_) continue;
        copy->addChild(cloneTree(*child, map, copies));
    }
    return copy;
}

GameObject* GameObject::addChild(std::unique_ptr<GameObject> child) {
    if (!child) return nullptr;
    GameObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->setSceneRecursive(scene_);
    if (scene_ && raw->activeInHierarchy()) scene_->world().activated(*raw);
    return raw;
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& original) {
    // The map has to be complete before any field is redirected. A reference to something outside
    // the original tree is not in it and keeps its target.
    RefRemap map;
    std::vector<Component*> copies;
    auto copy = cloneTree(original, map, copies);
    // References that pointed inside the original tree now point inside the copy.
    for (Component* c : copies)
        for (const FieldInfo& field : c->type().fields)
            if (field.remap) field.remap(*c, map);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    return attachCopy(CloneDetached(original), parent, original.name_);
}

GameObject* GameObject::Instantiate(const GameObject& original, Vector3 position, float rotation, GameObject* parent) {
    // Placed before it joins the scene, so its Awake and OnEnable already see where it stands.
    auto copy = CloneDetached(original);
    // The arguments are in world space and are converted for the parent: a rotation of 90 under a
    // parent turned by 30 is stored as 60.
    copy->transform_.setLocalPosition(parent ? parent->transform_.inverseTransformPoint(position) : position);
    copy->transform_.setLocalRotation(parent ? rotation - parent->transform_.rotation() : rotation);
    return attachCopy(std::move(copy), parent, original.name_);
}

// Takes over the copy: if there is neither a parent nor an active scene, it is destroyed here and
// the caller gets null.
GameObject* GameObject::attachCopy(std::unique_ptr<GameObject> copy, GameObject* parent, const std::string& name) {
    if (parent) return parent->addChild(std::move(copy));
    World* world = World::current();
    if (!world || !world->activeScene()) {
        Log::Error("Instantiate('" + name + "'): no scene is loaded");
        return nullptr;
    }
    return world->activeScene()->adopt(std::move(copy));
}

void GameObject::Destroy(Object* object) {
    if (World* world = World::current()) world->destroyLater(object);
}

void GameObject::DestroyImmediate(Object* object) {
    if (World* world = World::current()) world->destroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    World* world = World::current();
    if (!object || !world || !object->scene_) return;
    if (object->parent_) {
        Log::Warning("DontDestroyOnLoad only works for objects at the top of a scene: " + object->path());
        return;
    }
    Scene& keep = world->persistentScene();
    if (object->scene_ == &keep) return;
    auto owned = object->scene_->release(object);
    if (!owned) return;
    // The subtree's scene pointers have to follow the owner, or its objects would go on naming the
    // scene they left. Neither activated nor deactivated is called for the move.
    owned->setSceneRecursive(&keep);
    keep.roots_.push_back(std::move(owned));
}

namespace {

GameObject* findActiveByName(GameObject* node, std::string_view name) {
    // Skips the whole subtree, since nothing below an inactive object is active.
    if (!node->activeInHierarchy()) return nullptr;
    if (node->name() == name) return node;
    for (size_t i = 0; i < node->childCount(); ++i)
        if (GameObject* hit = findActiveByName(node->child(i), name)) return hit;
    return nullptr;
}

}  // namespace

GameObject* GameObject::FindByName(std::string_view name) {
    for (GameObject* root : loadedRootObjects())
        if (GameObject* hit = findActiveByName(root, name)) return hit;
    return nullptr;
}

// "Canvas/Panel/Play" looks for a root named "Canvas" and then for "Panel/Play" below it. If that
// fails, the search goes on with the next root of the same name.
GameObject* GameObject::FindByPath(std::string_view path) {
    auto slash = path.find('/');
    std::string_view top = path.substr(0, slash);
    for (GameObject* root : loadedRootObjects()) {
        if (root->name() != top) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Returns a separate list, so adding or removing roots while walking it does not disturb the loop.
// It does not keep the objects alive: a pointer dangles once its object is destroyed.
std::vector<GameObject*> loadedRootObjects() {
    std::vector<GameObject*> out;
    World* world = World::current();
    if (!world) return out;
    for (Scene* scene : world->loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            if (GameObject* root = scene->root(i); root && !root->isDestroying()) out.push_back(root);
    return out;
}

}  // namespace engine
