#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The rating pop-up of a stage: the word of a tap's rating and the combo label over it. The
// label pops up from half size, holds and fades; the word goes when the label has faded, or at
// once when the next rating comes. Everything it shows is set on the stage template.
class TextScoreBonusEffect : public engine::Component {
public:
    enum BonusState { PERFECT = 0, GOOD = 1, COOL = 2, BAD = 3 };

    // White until the template says otherwise.
    engine::Color badColor = engine::Color::white();
    engine::Color coolColor = engine::Color::white();
    engine::Color goodColor = engine::Color::white();
    engine::Color perfectColor = engine::Color::white();
    engine::Ref<engine::GameObject> gBad;
    engine::Ref<engine::GameObject> gCool;
    engine::Ref<engine::GameObject> gGood;
    engine::Ref<engine::GameObject> gPerfect;
    engine::Ref<engine::Text> textCombo;

    static void Fields(engine::FieldList<TextScoreBonusEffect>& f) {
        f("badColor", &TextScoreBonusEffect::badColor)("coolColor", &TextScoreBonusEffect::coolColor)(
            "goodColor", &TextScoreBonusEffect::goodColor)("perfectColor", &TextScoreBonusEffect::perfectColor)(
            "gBad", &TextScoreBonusEffect::gBad)("gCool", &TextScoreBonusEffect::gCool)(
            "gGood", &TextScoreBonusEffect::gGood)("gPerfect", &TextScoreBonusEffect::gPerfect)(
            "textCombo", &TextScoreBonusEffect::textCombo);
    }

    // A rating outside PERFECT..BAD shows, hides and stops nothing.
    void PlayEffectByState(int state, const std::string& text);
    void PlayTextEffect(engine::GameObject* gTextEffect, const std::string& text, engine::Color color);

    // How long a pop-up shows: the pop to full size, the hold and the fade.
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.4f;
};

}  // namespace game
