#pragma once
#include "engine/render/EnumField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
IVORAK_ENUM_FIELD(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")

// A value between minValue and maxValue (0..1 by default), set by pressing or dragging along
// it. Its fill rectangle stretches from the start to the value and its handle sits at the
// value; onValueChanged follows every change, from a finger or from code.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    static void Fields(FieldList<Slider>& f) {
        selectableFields(f);
        f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("wholeNumbers", &Slider::wholeNumbers)(
            "value", &Slider::value_)("direction", &Slider::direction)("fillRect", &Slider::fillRect)(
            "handleRect", &Slider::handleRect)("onValueChanged", &Slider::onValueChanged);
    }

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void Start() override;
    void LateUpdate() override;
    // Moves fill and handle to the value (the canvas calls it before layout).
    void updateVisuals();

private:
    float clampValue(float v) const;
    void fromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace engine
