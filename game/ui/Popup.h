#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A small panel shown and hidden by snapping its anchored position to one of two markers; no
// tween. Buttons and animation events of its scene call it. A missing marker or object is a
// warning naming the popup, and that step is skipped.
class Popup : public engine::Component {
public:
    static constexpr float kReShowSeconds = 0.2f;

    engine::Ref<engine::RectTransform> hidePos;
    engine::Ref<engine::RectTransform> showPos;
    engine::Ref<engine::GameObject> popupObject;

    static void Fields(engine::FieldList<Popup>& f) { popupFields(f); }
    template <class T>
    static void popupFields(engine::FieldList<T>& f) {
        f("hidePos", static_cast<engine::Ref<engine::RectTransform> T::*>(&Popup::hidePos))(
            "showPos", static_cast<engine::Ref<engine::RectTransform> T::*>(&Popup::showPos))(
            "popupObject", static_cast<engine::Ref<engine::GameObject> T::*>(&Popup::popupObject));
    }

    void init();
    void showPopup();
    void MoveToShownPosition();
    void hidePopup();
    void ReShow();
    engine::Routine ReShowRoutine();
    bool isShow() const { return showing; }
    void MoveGuiElement(engine::Vector2 position);

    // The first frame: init, and the popup's own object when popupObject is empty.
    void Start() override;

protected:
    void moveTo(const engine::Ref<engine::RectTransform>& marker, const char* markerName);
    void warnMissing(const char* what) const;

    engine::Ref<engine::RectTransform> placement;
    bool showing = false;
};

}  // namespace game
