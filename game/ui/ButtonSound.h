#pragma once
#include "engine/render/EnumField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace game {

// The three button effects; each member is named after the clip it plays.
enum class SoundType { se_bt = 0, se_bt_ok = 1, se_bt_cancel = 2 };

}  // namespace game

namespace engine {
IVORAK_ENUM_FIELD(game::SoundType, "se_bt", "se_bt_ok", "se_bt_cancel")
}

namespace game {

// Plays the button effect chosen per button on every click of the button on its object,
// hooked at the scene's start; the kind is read at each click. One per object.
class ButtonSound : public engine::Component {
public:
    SoundType soundType = SoundType::se_bt;

    static void Fields(engine::FieldList<ButtonSound>& f) { f("soundType", &ButtonSound::soundType); }
    static const char* SoundName(SoundType type);

    void Awake() override;
    void Start() override;

protected:
    virtual void OnClick();

private:
    engine::Ref<engine::Button> button;
};

}  // namespace game
