#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A one-line text box. A tap starts editing: the platform's text input (and IME) turns on,
// typed text is appended, Backspace removes the last letter, and the text being composed
// shows after the text until the IME commits it. Return, Escape or a tap elsewhere ends the
// edit (onEndEdit). characterLimit counts UTF-16 units, as the game counts text lengths; 0 is
// no limit. While editing, a caret (a "Caret" child of the text, made at the first edit in the
// text's colour) blinks after the last letter, shown again at each change so it never hides
// while the player types, and the IME's candidate window is asked to open at the field.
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

    // Seconds the caret is shown, then hidden, in turn.
    static constexpr double kCaretBlinkHalfPeriod = 0.53;
    // The caret as of the last frame (none before the first edit).
    Image* caret() const { return caret_.get(); }

private:
    std::string limited(std::string value) const;
    void refreshDisplay();
    void placeCaret();

    std::string text_;
    bool focused_ = false;
    std::string shown_;  // what the text component was last given
    Ref<Image> caret_;
    double blinkStart_ = 0;  // unscaled time the caret last came on
};

}  // namespace engine
