/*
 * Keeps a switch's state, its checkmark and the other toggles of its group in step. Clicks and
 * setIsOn pass through set, which applies the group's rules and raises events; the silent setter
 * changes the same flags without events. A group stores no member list but searches the loaded
 * toggles each time.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
    if (isOn == on) return;
    ToggleGroup* g = group.get();
    if (!on && g && !g->allowSwitchOff && notify && g->activeToggle() == this) return;  // the group keeps one on
    isOn = on;
    // isOn is already set here, so listeners of the toggles being turned off see the new one on,
    // and their events come before its own.
    if (on && g) g->notifyOn(this);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (isOn == on) return;
    isOn = on;
    if (on)
        if (ToggleGroup* g = group.get()) {
            for (Toggle* t : g->toggles())
                if (t != this && t->isOn) t->isOn = false;
        }
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) setIsOn(!isOn);
}

void Toggle::OnEnable() {
    // Two toggles of a group on in the data: the later one wins, as if it had been clicked.
    if (isOn)
        if (ToggleGroup* g = group.get()) g->notifyOn(this);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Refreshed each frame, so silent changes show as well.
    if (Graphic* g = graphic.get()) g->stateTint.a = isOn ? 1.0f : 0.0f;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : GameObject::FindObjectsOfType<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since set would otherwise refuse to turn off the last active toggle.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->setIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::notifyOn(Toggle* on) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn) {
            // Written directly, because setIsOn(false) can be refused in a group that keeps one
            // on.
            t->isOn = false;
            t->onValueChanged.Invoke(false);
        }
}

}  // namespace engine
