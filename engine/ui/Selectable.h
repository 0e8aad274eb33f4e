#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Base of the controls a player presses. Not interactable (itself or through a canvas group
// above) it ignores touches but still takes them, so they do not fall through to what lies
// behind. Its target graphic is tinted for the normal, pressed and disabled states.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::fromBytes(200, 200, 200);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);

    template <class T>
    static void selectableFields(FieldList<T>& f) {
        f("interactable", static_cast<bool T::*>(&Selectable::interactable))(
            "targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))(
            "normalColor", static_cast<Color T::*>(&Selectable::normalColor))(
            "pressedColor", static_cast<Color T::*>(&Selectable::pressedColor))(
            "disabledColor", static_cast<Color T::*>(&Selectable::disabledColor));
    }

    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    bool handlesPress() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    bool pressed_ = false;
};

}  // namespace engine
