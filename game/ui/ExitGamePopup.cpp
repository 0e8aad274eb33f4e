/*
 * Shows a quit prompt on escape and wires its two buttons, one to quit the application and one to
 * close the prompt. A missing button or panel is logged and its step skipped, so the rest still
 * works.
 */
#include "game/ui/ExitGamePopup.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace game {

void ExitGamePopup::warnMissing(const char* what) const {
    engine::Log::Warning("ExitGamePopup on " + gameObject()->path() + " has no " + what);
}

void ExitGamePopup::Awake() {
    // Both listeners check this Ref, so a late click finds nothing to act on.
    engine::Ref<ExitGamePopup> self(this);
    if (engine::Button* yes = yesButton.get())
        yes->onClick.AddListener([self] { if (auto* p = self.get()) p->OnQuitClick(); }, this);
    else warnMissing("yesButton");
    if (engine::Button* no = noButton.get())
        no->onClick.AddListener([self] { if (auto* p = self.get()) p->OnCancelClick(); }, this);
    else warnMissing("noButton");
}

void ExitGamePopup::Update() {
    // Escape only opens: pressing it again does not close the panel.
    if (engine::Input::GetKeyDown("escape")) Show();
}

void ExitGamePopup::OnQuitClick() { engine::Application::Quit(); }
void ExitGamePopup::OnCancelClick() { Hide(); }

void ExitGamePopup::Show() {
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    else warnMissing("panel");
}

void ExitGamePopup::Hide() {
    if (engine::GameObject* p = panel.get()) p->SetActive(false);
    else warnMissing("panel");
}

}  // namespace game
