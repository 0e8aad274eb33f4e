#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GameObject;
class Object;

// What a field sees while a scene or prefab document is read: where it is (for error lines
// that name the file and the object path) and how to reach objects that may not exist yet.
class FieldReader {
public:
    struct Hooks {
        // Called once the whole document is built: resolve a document path to an object.
        std::function<void(std::string path, std::function<void(GameObject*)> assign, std::string context)> deferObject;
        // The root object of a prefab asset, or nullptr.
        std::function<GameObject*(std::string_view path)> prefab;
    };

    FieldReader(std::string file, std::string objectPath, std::string componentType, Hooks* hooks)
        : file_(std::move(file)), objectPath_(std::move(objectPath)), componentType_(std::move(componentType)), hooks_(hooks) {}

    FieldReader& at(std::string_view field) {
        field_ = field;
        return *this;
    }
    void error(std::string_view message) const;
    std::string context() const;

    void deferObject(std::string path, std::function<void(GameObject*)> assign);
    GameObject* prefab(std::string_view path) const;
    static void reportMissingComponent(const std::string& context, GameObject* object);

private:
    std::string file_, objectPath_, componentType_, field_;
    Hooks* hooks_;
};

// Original object -> its copy, for the references inside an instantiated tree.
class RefRemap {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
