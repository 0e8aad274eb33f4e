#include "game/stage/TextScoreBonusEffect.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Log;

void TextScoreBonusEffect::PlayEffectByState(int state, const std::string& text) {
    switch (state) {
        case PERFECT: return PlayTextEffect(gPerfect.get(), text, perfectColor);
        case GOOD: return PlayTextEffect(gGood.get(), text, goodColor);
        case COOL: return PlayTextEffect(gCool.get(), text, coolColor);
        case BAD: return PlayTextEffect(gBad.get(), text, badColor);
        default: return;
    }
}

void TextScoreBonusEffect::PlayTextEffect(engine::GameObject* gTextEffect, const std::string& text, engine::Color color) {
    // Each call hides its own word when its label has faded; a later rating stops this call's
    // sequence first, so it never hides a newer word.
    engine::Ref<engine::GameObject> shown(gTextEffect);
    for (auto* word : {gBad.get(), gCool.get(), gGood.get(), gPerfect.get()})
        if (word) word->SetActive(false);
    if (gTextEffect) gTextEffect->SetActive(true);
    else Log::Error("TextScoreBonusEffect '" + gameObject()->path() + "': the rating's word object is missing");

    engine::Text* label = textCombo.get();
    if (!label) {
        Log::Error("TextScoreBonusEffect '" + gameObject()->path() + "': textCombo is missing");
        return;
    }
    // The full colour brings back the alpha that the last fade took.
    if (label->text != text) label->text = text;
    label->color = color;

    engine::Tweens::kill(label);
    engine::Tweens::kill(label->transform());
    label->transform().setLocalScale({0.5f, 0.5f, 0});
    engine::Tweens::sequence()
        .append(engine::Tweens::scale(label->transform(), engine::Vector3{1, 1, 1}, kPopSeconds))
        .appendInterval(kHoldSeconds)
        .append(engine::Tweens::fade(*label, 0, kFadeSeconds))
        // The sequence's own clock runs straight, so the pop, the hold and the fade last their
        // 0.1, 0.5 and 0.4 s; only the pieces ease.
        .setEase(engine::Ease::Linear)
        .setId(engine::TweenId(static_cast<const engine::Object*>(label)))
        .setTarget(label)
        .onComplete([shown] {
            if (auto* word = shown.get()) word->SetActive(false);
        });
}

}  // namespace game
