#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The quit confirmation: the back key (escape) opens the panel; Quit ends the app, Cancel
// closes the panel.
class ExitGamePopup : public engine::Component {
public:
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::GameObject> panel;

    static void Fields(engine::FieldList<ExitGamePopup>& f) {
        f("yesButton", &ExitGamePopup::yesButton)("noButton", &ExitGamePopup::noButton)("panel", &ExitGamePopup::panel);
    }

    void Awake() override;
    void Update() override;

    void OnQuitClick();
    void OnCancelClick();
    void Show();
    void Hide();

private:
    void warnMissing(const char* what) const;
};

}  // namespace game
