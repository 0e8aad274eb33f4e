/*
 * Hooks one listener onto the button beside it in Start and answers each click with a fixed
 * effect; without a button it warns and stays mute.
 */
#include "game/ui/ButtonController.h"

#include "engine/core/Log.h"
#include "game/core/AudioManager2.h"

namespace game {

void ButtonController::Start() {
    button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonController on " + gameObject()->path() + " has no button; its clicks make no sound");
        return;
    }
    // The listener checks a Ref, so a click that outlives this component does nothing.
    engine::Ref<ButtonController> self(this);
    button->onClick.AddListener([self] { if (auto* c = self.get()) c->OnClick(); }, this);
}

void ButtonController::OnClick() { PlayClickSound(); }

void ButtonController::PlayClickSound() { AudioManager2::Instance()->PlaySFX("clickText", "", -1); }

}  // namespace game
