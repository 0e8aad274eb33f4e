#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

// Marks the interface object of a scene that toasts are placed under. The holder made last is
// the one in use; once it goes with its scene there is none until the next scene's.
class ToastHolder : public engine::Component {
public:
    static inline engine::Ref<ToastHolder> instance;
    static ToastHolder* Current() { return instance.get(); }

    static void Fields(engine::FieldList<ToastHolder>&) {}
    void Awake() override { instance = this; }
};

}  // namespace game
