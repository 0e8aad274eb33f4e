#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// The guarded service base: `T::Instance()` finds the one T in the loaded scenes or makes one
// that survives scene changes, under a lock, and says in the log which it did. A T placed in a
// scene stays with that scene; once it goes, the next call finds or makes another. Only while
// the app is quitting does it answer none, so nothing is made during the teardown.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance();

protected:
    // Runs once on an instance that Instance() made, after naming its object and before
    // keeping it across scenes.
    virtual void InitInstance() {}

    // A T that comes into a scene takes over at once: the one created last wins.
    void Awake() override { instance = engine::Ref<T>(static_cast<T*>(this)); }
    // Only the current instance lets go of the slot; the next call then looks again.
    void OnDestroy() override {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

private:
    static bool live(const engine::Ref<T>& ref) {
        T* t = ref.get();
        return t && !t->isDestroyed();
    }
    static std::string typeName() { return engine::readableTypeName(typeid(T)); }

    static inline engine::Ref<T> instance;
    // Recursive: a T's own Awake or InitInstance may ask for Instance() again.
    static inline std::recursive_mutex lockObject;
};

template <class T>
T* Singleton<T>::Instance() {
    if (engine::Application::isQuitting()) {
        engine::Log::Warning("[Singleton] Instance '" + typeName() +
                             "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard lock(lockObject);
    if (live(instance)) return instance.get();

    instance = engine::GameObject::FindObjectOfType<T>();
    if (engine::GameObject::FindObjectsOfType<T>().size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return instance.get();
    }
    if (!live(instance)) {
        engine::GameObject* object = engine::GameObject::Create("(singleton) " + typeName());
        if (!object) return nullptr;  // no scene to put it in; Create said why
        T* made = object->AddComponent<T>();
        instance = engine::Ref<T>(made);
        made->InitInstance();
        engine::GameObject::DontDestroyOnLoad(object);
        engine::Log::Info("[Singleton] An instance of " + typeName() + " is needed in the scene, so '" +
                          object->describe() + "' was created with DontDestroyOnLoad.");
    } else {
        engine::Log::Info("[Singleton] Using instance already created: " + instance->gameObject()->name());
        engine::GameObject::DontDestroyOnLoad(instance->gameObject());
    }
    return instance.get();
}

}  // namespace game
