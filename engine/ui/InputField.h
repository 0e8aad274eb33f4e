#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text box. A tap starts editing: the platform's text input (and IME) turns on,
// typed text is appended, Backspace removes the last letter, and the text being composed
// shows after the text until the IME commits it. Return, Escape or a tap elsewhere ends the
// edit (onEndEdit). characterLimit counts UTF-16 units, as the game counts text lengths; 0 is
// no limit.
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    static void Fields(FieldList<InputField>& f) {
        selectableFields(f);
        f("text", &InputField::text_)("textComponent", &InputField::textComponent)("placeholder", &InputField::placeholder)(
            "characterLimit", &InputField::characterLimit)("onValueChanged", &InputField::onValueChanged)(
            "onEndEdit", &InputField::onEndEdit);
    }

    const std::string& text() const { return text_; }
    void setText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void onPointerClick(const PointerEvent& e) override;
    void onDeselect() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string limited(std::string value) const;
    void refreshDisplay();

    std::string text_;
    bool focused_ = false;
    std::string shown_;  // what the text component was last given
};

}  // namespace engine
