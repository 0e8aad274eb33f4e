/*
 * Keeps the player's health between 0 and MaxHealth and redraws the bar, slider, icons and number
 * after each change. Start settles the maximum and has to run before Reset, which sets health to
 * half of it. Decrease and Increase scale a configured step by a count, clamp the result and end
 * in UpdateBar; Decrease also raises onDie at zero.
 */
#include "game/ingame/HealthBar.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameConstants.h"
#include "game/core/LevelModel.h"
#include "game/core/UIUtils.h"
#include "game/stage/Character.h"
#include "game/stage/MapData.h"

namespace game {

using engine::Log;

void HealthBar::Start() {
    int32_t maximum = GameConstants::MaxHealth;
    if (maximum < 1) {
        // A maximum of 0 would divide by zero on every redraw and end the song at the first miss.
        Log::Warning("HealthBar: MaxHealth " + std::to_string(maximum) + " is unusable, using " +
                     std::to_string(kFallbackMaxHealth));
        maximum = kFallbackMaxHealth;
    }
    // The boost rate is cut to a whole number first: 1.5 leaves the bar as it is.
    const LevelModel* level = LevelModel::Current();
    const float rate = level ? level->GetBoostHealthRate() : 1.0f;
    double factor = std::trunc(double(rate));
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here.
    if (!(factor >= 1)) {
        // A remote rate below 1 (or not a number) would leave no health at all.
        Log::Warning("HealthBar: health boost rate " + engine::text::formatFloat(rate, 3) + " is unusable, using 1");
        factor = 1;
    }
    const double boosted = double(maximum) * factor;
    // The check precedes the cast because converting a double beyond the int32 range is undefined:
    // 1,500,000,000 x 2 is capped at 2,147,483,647.
    if (boosted > double(INT32_MAX)) {
        Log::Warning("HealthBar: MaxHealth " + std::to_string(maximum) + " x " + engine::text::formatFloat(factor, 0) +
                     " is more than the bar can count; using " + std::to_string(INT32_MAX));
        MaxHealth = INT32_MAX;
    } else {
        MaxHealth = int32_t(boosted);
    }
}

int32_t HealthBar::healthStep(int32_t value, const char* key, int64_t& warnedFor) const {
    const int32_t step = std::clamp(value, 0, MaxHealth);
    // warnedFor starts at INT64_MIN, which no int32 value equals, so the first bad value is
    // reported. With MaxHealth 30, a step of 45 becomes 30 and -2 becomes 0.
    if (step != value && warnedFor != value) {
        warnedFor = value;
        Log::Warning(std::string("HealthBar: ") + key + " " + std::to_string(value) + " is outside 0.." +
                     std::to_string(MaxHealth) + "; using " + std::to_string(step));
    }
    return step;
}

void HealthBar::Reset(MapData* map) {
    mapData = map;
    // Whole-number halving: a maximum of 31 starts at 15.
    health = MaxHealth / 2;
    UpdateBar();
}

// The products and sums are taken in 64 bits: a step and a count from outside never wrap.
void HealthBar::Decrease(int n) {
    const int64_t loss = int64_t(n) * healthStep(GameConstants::HealthLoss, "HealthLoss", lossWarnedFor_);
    // With health 8, a step of 5 and n = 2, the result -2 is clamped to 0 and the song ends.
    health = int32_t(std::clamp<int64_t>(int64_t(health) - loss, 0, MaxHealth));
    // The song's end is decided before the bar shows it.
    if (health <= 0) onDie.invoke();
    UpdateBar();
}

void HealthBar::Increase(int n) {
    const int64_t gain = int64_t(n) * healthStep(GameConstants::HealthGain, "HealthGain", gainWarnedFor_);
    health = int32_t(std::clamp<int64_t>(int64_t(health) + gain, 0, MaxHealth));
    UpdateBar();
}

void HealthBar::RefillFull() {
    health = MaxHealth;
    UpdateBar();
}

void HealthBar::UpdateBar() {
    if (MaxHealth < 1) return;
    // With 12 of 30 left, the missing part is 18 / 30 = 0.6: the image fills to 0.6 and the slider
    // goes to 0.4.
    const float missing = float(double(int64_t(MaxHealth) - health) / double(MaxHealth));
    if (engine::Image* fill = imageFill.get()) {
        // The running tween is stopped first, or two would write the same fill after quick
        // successive hits.
        engine::Tweens::kill(fill);
        engine::Tweens::fillAmount(*fill, missing, kTweenSeconds);
    }
    if (engine::Slider* bar = slider.get()) {
        engine::Tweens::kill(bar);
        engine::Tweens::value(*bar, 1 - missing, kTweenSeconds);
    }

    // Both limits round down. With MaxHealth 30 they are 7 and 22: up to 7 the player looks to be
    // losing, from 22 the opponent does, and between them both wear the normal icon.
    const int64_t quarter = MaxHealth / 4;
    const int64_t threeQuarters = (3 * int64_t(MaxHealth)) / 4;
    MapData* map = mapData.get();
    const Character* player = map ? map->player.get() : nullptr;
    const Character* opponent = map ? map->opponent.get() : nullptr;
    engine::Image* playerImage = imagePlayer.get();
    engine::Image* opponentImage = imageOpponent.get();
    if (health > quarter) {
        if (playerImage && player) playerImage->sprite = player->icon;
        if (opponentImage && opponent) opponentImage->sprite = health >= threeQuarters ? opponent->iconLosing : opponent->icon;
    } else {
        if (playerImage && player) playerImage->sprite = player->iconLosing;
        if (opponentImage && opponent) opponentImage->sprite = opponent->icon;
    }
    // The sprites may just have changed, so the heights are fitted again; a null image is ignored
    // there.
    UIUtils::FitImageHeightToSprite(playerImage);
    UIUtils::FitImageHeightToSprite(opponentImage);

    if (engine::Text* number = textHealth.get()) {
        char digits[16];
        // An int32 needs at most 11 characters plus the terminator, so 16 bytes hold any value and
        // length is never cut short.
        const int length = std::snprintf(digits, sizeof digits, "%d", int(health));
        if (number->text != std::string_view(digits, size_t(length))) number->text.assign(digits, size_t(length));
    }
}

}  // namespace game
