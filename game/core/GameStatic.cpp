/*
 * Keeps the best score per key in stored settings; an unset key reads as 0, so a first score of 0
 * is refused.
 */
#include "game/core/GameStatic.h"

#include "engine/storage/StoredSettings.h"

namespace game {

bool GameStatic::saveHighScore(std::string_view key, int score) {
    if (getHighScore(key) >= score) return false;
    engine::StoredSettings::SetInt("high_score_" + std::string(key), score);
    engine::StoredSettings::Save();
    return true;
}

int GameStatic::getHighScore(std::string_view key) {
    return engine::StoredSettings::GetInt("high_score_" + std::string(key), 0);
}

}  // namespace game
