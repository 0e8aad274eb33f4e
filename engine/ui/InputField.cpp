#include "engine/ui/InputField.h"

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Removes the last UTF-8 character.
void popCharacter(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

}  // namespace

std::string InputField::limited(std::string value) const {
    if (characterLimit > 0 && text::utf16Length(value) > size_t(characterLimit)) return text::utf16Prefix(value, size_t(characterLimit));
    return value;
}

void InputField::setText(std::string value) {
    value = limited(std::move(value));
    if (value == text_) return;
    text_ = std::move(value);
    refreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = limited(std::move(value));
    refreshDisplay();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->setSelected(this);
    InputState::get().requestTextInput(true);
    refreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    InputState::get().requestTextInput(false);
    InputState::get().composition("");
    refreshDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::onPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) ActivateInputField();
}

void InputField::onDeselect() { DeactivateInputField(); }

void InputField::Start() { refreshDisplay(); }

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown("return") || Input::GetKeyDown("escape")) {
        DeactivateInputField();
        return;
    }
    std::string value = text_;
    if (Input::GetKeyDown("backspace")) popCharacter(value);
    const std::string& typed = Input::inputString();
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) value.push_back(c);  // no control characters
    if (value != text_) setText(std::move(value));
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    refreshDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::refreshDisplay() {
    const std::string& composing = focused_ ? Input::compositionString() : std::string();
    bool empty = text_.empty() && composing.empty();
    if (Graphic* p = placeholder.get()) p->stateTint.a = empty && !focused_ ? 1.0f : 0.0f;
    Text* t = textComponent.get();
    if (!t) return;
    // The caret is a bar after the text while editing.
    size_t wanted = text_.size() + composing.size() + (focused_ ? 1 : 0);
    if (shown_.size() == wanted && shown_.compare(0, text_.size(), text_) == 0 &&
        shown_.compare(text_.size(), composing.size(), composing) == 0 && (!focused_ || shown_.back() == '|'))
        return;
    shown_ = text_;
    shown_ += composing;
    if (focused_) shown_ += '|';
    t->richText = false;  // what the player types is never markup
    t->text = shown_;
}

}  // namespace engine
