#include "game/ingame/HealthBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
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
    MaxHealth = maximum * int32_t(std::trunc(rate));
}

void HealthBar::Reset(MapData* map) {
    mapData = map;
    health = MaxHealth / 2;
    UpdateBar();
}

void HealthBar::Decrease(int n) {
    health = std::clamp(health - n * GameConstants::HealthLoss, 0, MaxHealth);
    // The song's end is decided before the bar shows it.
    if (health <= 0) onDie.invoke();
    UpdateBar();
}

void HealthBar::Increase(int n) {
    health = std::clamp(health + n * GameConstants::HealthGain, 0, MaxHealth);
    UpdateBar();
}

void HealthBar::RefillFull() {
    health = MaxHealth;
    UpdateBar();
}

void HealthBar::UpdateBar() {
    if (MaxHealth < 1) return;
    const float missing = float(MaxHealth - health) / float(MaxHealth);
    if (engine::Image* fill = imageFill.get()) {
        engine::Tweens::kill(fill);
        engine::Tweens::fillAmount(*fill, missing, kTweenSeconds);
    }
    if (engine::Slider* bar = slider.get()) {
        engine::Tweens::kill(bar);
        engine::Tweens::value(*bar, 1 - missing, kTweenSeconds);
    }

    const int32_t quarter = MaxHealth / 4;
    const int32_t threeQuarters = (3 * MaxHealth) / 4;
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
    UIUtils::FitImageHeightToSprite(playerImage);
    UIUtils::FitImageHeightToSprite(opponentImage);

    if (engine::Text* number = textHealth.get()) {
        char digits[16];
        const int length = std::snprintf(digits, sizeof digits, "%d", int(health));
        if (number->text != std::string_view(digits, size_t(length))) number->text.assign(digits, size_t(length));
    }
}

}  // namespace game
