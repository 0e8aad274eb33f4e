/*
 * Edits a line of text held in text_ and mirrors it into a label. Update gathers typed characters
 * and Backspace into a new value and passes it to setText, which applies the limit, refreshes the
 * label and raises onValueChanged. refreshDisplay adds the IME's composition for display only, and
 * placeCaret then measures the label, so it runs after. Focus starts in ActivateInputField and
 * ends in DeactivateInputField, whether by key, deselection or disabling.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Removes the last UTF-8 character.
void popCharacter(std::string& s) {
    if (s.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for C3 A9, both bytes go.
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
    // Compared after limiting, so typing into a full field raises no event.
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
    blinkStart_ = Time::unscaledTime();
    if (EventSystem* es = EventSystem::current()) es->setSelected(this);
    // Comes after setSelected: another field losing the selection turns text input off in its own
    // onDeselect, and that must not undo this request.
    InputState::get().requestTextInput(true);
    refreshDisplay();
    placeCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so refreshDisplay drops the composition and a repeated call returns early
    // without a second onEndEdit.
    focused_ = false;
    InputState::get().requestTextInput(false);
    InputState::get().composition("");
    refreshDisplay();
    placeCaret();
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
    // Edits a copy, so a frame with several typed characters raises at most one onValueChanged.
    std::string value = text_;
    if (Input::GetKeyDown("backspace")) popCharacter(value);
    const std::string& typed = Input::inputString();
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) value.push_back(c);  // no control characters
    if (value != text_) setText(std::move(value));
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated each frame because the composition can change without text_ changing.
    refreshDisplay();
    placeCaret();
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
    size_t wanted = text_.size() + composing.size();
    // Compares the two parts in place, which avoids joining them every frame; an unchanged label
    // also leaves the blink running.
    if (shown_.size() == wanted && shown_.compare(0, text_.size(), text_) == 0 &&
        shown_.compare(text_.size(), composing.size(), composing) == 0)
        return;
    shown_ = text_;
    shown_ += composing;
    t->richText = false;  // what the player types is never markup
    t->text = shown_;
    blinkStart_ = Time::unscaledTime();
}

void InputField::placeCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    if (!focused_) {
        if (caret_) caret_->gameObject()->SetActive(false);
        return;
    }
    if (!caret_) {
        GameObject* bar = GameObject::Create("Caret", t->gameObject());
        bar->AddComponent<RectTransform>();
        Image* image = bar->AddComponent<Image>();
        image->raycastTarget = false;
        caret_ = Ref<Image>(image);
    }
    caret_->color = t->color;
    RectTransform* area = t->rectTransform();
    auto* bar = caret_->gameObject()->GetComponent<RectTransform>();
    if (!area || !bar) return;
    // After the last letter of the line as the label aligns it, kept inside the label.
    const float width = area->rect().width;
    const float line = std::min(t->preferredWidth(), width);
    // Alignment values run in rows of three: 4 is column 1, row 1. With width 200 and a line of
    // 80, x is 80, 140 or 200 for the three columns.
    const int column = int(t->alignment) % 3;
    const float x = column == 0 ? line : column == 1 ? (width + line) / 2 : width;
    const int row = int(t->alignment) / 3;
    const float anchorY = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    bar->anchorMin = bar->anchorMax = {0, anchorY};
    // Sharing the anchor's height, the pivot keeps the bar flush with the top or bottom edge, or
    // centred.
    bar->pivot = {0, anchorY};
    bar->anchoredPosition = {x, 0};
    bar->sizeDelta = {std::max(2.0f, float(t->fontSize) / 12), float(t->fontSize) * 1.2f};
    const double since = Time::unscaledTime() - blinkStart_;
    // A full cycle is 1.06 seconds: at 0.6 the bar is hidden, at 1.1 it is shown again.
    const bool lit = std::fmod(since, 2 * kCaretBlinkHalfPeriod) < kCaretBlinkHalfPeriod;
    caret_->gameObject()->SetActive(lit);
    // The candidate window opens under the field, not in a corner of the screen.
    if (auto* own = gameObject()->GetComponent<RectTransform>()) {
        const Rect field = own->screenRect();
        InputState::get().setTextInputArea(field.min(), field.size());
    }
}

}  // namespace engine

