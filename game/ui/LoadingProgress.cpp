/*
 * Steps a made-up percentage and writes it to a label; the caller keeps both figures between
 * calls.
 */
#include "game/ui/LoadingProgress.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace game {

int LoadingProgress::Advance(int percent, const Steps& steps) {
    if (percent > 98) return percent;
    int next = percent + steps[size_t(engine::Random::Range(0, int(steps.size())))];
    // From 97 a step of 5 makes 102, which is cut to 99.
    return next > 99 ? 99 : next;
}

void LoadingProgress::Show(engine::Text* label, int percent, const std::string& suffix, int& shown) {
    if (!label || percent == shown) return;
    shown = percent;
    label->text = std::to_string(percent) + suffix;
}

}  // namespace game
