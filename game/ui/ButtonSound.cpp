/*
 * Gives a button a click effect: Awake keeps only the first such component on an object, Start
 * hooks the click, and OnClick turns the current kind into a clip name.
 */
#include "game/ui/ButtonSound.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager2.h"

namespace game {

const char* ButtonSound::SoundName(SoundType type) {
    switch (type) {
        case SoundType::se_bt_ok: return "se_bt_ok";
        case SoundType::se_bt_cancel: return "se_bt_cancel";
        case SoundType::se_bt: break;
    }
    // Also reached by a number outside the enum, so the name is never null.
    return "se_bt";
}

void ButtonSound::Awake() {
    // A second one would double every click's sound.
    for (ButtonSound* other : gameObject()->GetComponents<ButtonSound>()) {
        // Meeting itself first means no earlier one exists: of A and B, A stops here at once,
        // while B meets A and goes.
        if (other == this) break;
        engine::Log::Warning("ButtonSound: " + gameObject()->path() + " already has one; the second removes itself");
        engine::GameObject::DestroyImmediate(this);
        return;
    }
}

void ButtonSound::Start() {
    button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ButtonSound on " + gameObject()->path() + " has no button; its clicks make no sound");
        return;
    }
    engine::Ref<ButtonSound> self(this);
    button->onClick.AddListener([self] { if (auto* s = self.get()) s->OnClick(); }, this);
}

void ButtonSound::OnClick() { AudioManager2::Instance()->PlaySFX(SoundName(soundType), "", -1); }

}  // namespace game
