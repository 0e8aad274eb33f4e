/*
 * Shows and hides by copying a marker's anchored position onto the popup's own rectangle, with a
 * flag kept beside it. Hiding leaves the object active; showing activates it first if needed, then
 * moves it. The flag follows the last request, even when a missing marker prevented the move.
 */
#include "game/ui/Popup.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void Popup::warnMissing(const char* what) const {
    engine::Log::Warning(std::string(typeName()) + " on " + gameObject()->path() + " has no " + what);
}

void Popup::init() {
    placement = GetComponent<engine::RectTransform>();
    if (!placement) warnMissing("rectangle of its own");
    showing = false;
}

void Popup::Start() {
    init();
    if (!popupObject) popupObject = gameObject();
}

void Popup::moveTo(const engine::Ref<engine::RectTransform>& marker, const char* markerName) {
    // Calls may come before Start has run init, so the rectangle is looked up here when it is
    // still empty.
    if (!placement) placement = GetComponent<engine::RectTransform>();
    if (!marker) return warnMissing(markerName);
    if (!placement) return warnMissing("rectangle of its own");
    placement->anchoredPosition = marker->anchoredPosition;
}

void Popup::showPopup() {
    if (engine::GameObject* object = popupObject.get()) {
        if (!object->activeSelf()) object->SetActive(true);
    } else {
        warnMissing("popupObject");
    }
    MoveToShownPosition();
    showing = true;
}

void Popup::MoveToShownPosition() { moveTo(showPos, "showPos"); }

void Popup::hidePopup() {
    moveTo(hidePos, "hidePos");
    showing = false;
}

void Popup::ReShow() { StartRoutine(ReShowRoutine()); }

engine::Routine Popup::ReShowRoutine() {
    hidePopup();
    // Without this gap the two moves would follow each other directly and the popup would not be
    // seen to leave.
    co_await engine::WaitForSeconds{kReShowSeconds};
    showPopup();
}

void Popup::MoveGuiElement(engine::Vector2 position) {
    if (!placement) placement = GetComponent<engine::RectTransform>();
    if (!placement) return warnMissing("rectangle of its own");
    placement->anchoredPosition = position;
}

}  // namespace game
