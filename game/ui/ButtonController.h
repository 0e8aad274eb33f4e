#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// Plays "clickText" on every click of the button on its object, hooked at the scene's start.
class ButtonController : public engine::Component {
public:
    static void Fields(engine::FieldList<ButtonController>&) {}

    void Start() override;
    void OnClick();
    void PlayClickSound();

private:
    engine::Ref<engine::Button> button;
};

}  // namespace game
