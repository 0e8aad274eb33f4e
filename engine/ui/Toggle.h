#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off switch; its graphic (the checkmark) shows while it is on. In a group, turning one
// on turns the others off, and the one that is on stays on when clicked unless the group
// allows switching all off.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    static void Fields(FieldList<Toggle>& f) {
        selectableFields(f);
        f("isOn", &Toggle::isOn)("graphic", &Toggle::graphic)("group", &Toggle::group)("onValueChanged", &Toggle::onValueChanged);
    }

    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void set(bool on, bool notify);
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    static void Fields(FieldList<ToggleGroup>& f) { f("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

    // The toggles of this group among the loaded objects, on ones included.
    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    bool AnyTogglesOn() const { return activeToggle() != nullptr; }
    void SetAllTogglesOff();
    // Another toggle of the group turned on.
    void notifyOn(Toggle* on);
};

}  // namespace engine
