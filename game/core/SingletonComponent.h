#pragma once
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

// The quiet service base: `T::Instance()` finds the first active T in the loaded scenes, or
// makes one on an object named after T, and keeps it across scene changes. A second T that
// comes along later removes itself (its object and the object's other components stay).
template <class T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance();

    // True when this component is the instance; otherwise it removes itself (at the end of
    // the frame, since it may be in the middle of its own creation) and answers false.
    bool EnsureSingleInstance();

protected:
    // A derived Awake calls this one first.
    void Awake() override { EnsureSingleInstance(); }

private:
    static inline engine::Ref<T> instance;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    if (T* current = instance.get(); current && !current->isDestroyed()) return current;
    instance = engine::GameObject::FindObjectOfType<T>();
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create(engine::readableTypeName(typeid(T)));
        if (!object) return nullptr;  // no scene to put it in; Create said why
        // Its Awake runs inside AddComponent and already finds it and keeps it.
        instance = engine::Ref<T>(object->AddComponent<T>());
    }
    if (T* current = instance.get()) engine::GameObject::DontDestroyOnLoad(current->gameObject());
    return instance.get();
}

template <class T>
bool SingletonComponent<T>::EnsureSingleInstance() {
    if (Instance() == static_cast<T*>(this)) return true;
    engine::GameObject::Destroy(this);
    return false;
}

}  // namespace game
