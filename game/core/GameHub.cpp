#include "game/core/GameHub.h"

#include <algorithm>

#include "engine/storage/StoredSettings.h"
#include "game/core/StoredKeyCache.h"

namespace game {
namespace {

using engine::StoredSettings;

// The names the song list reads as rows come into view, made once per id.
StoredKeyCache& highScoreKeys() {
    static StoredKeyCache cache("high_score_");
    return cache;
}
StoredKeyCache& highScoreStarKeys() {
    static StoredKeyCache cache("high_score_star_");
    return cache;
}

// Every write of the hub is on disk before the call returns.
void storeInt(const std::string& name, int32_t value) {
    StoredSettings::SetInt(name, value);
    StoredSettings::Save();
}

}  // namespace

void GameHub::PrepareScoreKeys(std::string_view id) {
    highScoreKeys().of(id);
    highScoreStarKeys().of(id);
}

bool GameHub::saveHighScore(std::string_view scoreKey, int score) {
    if (getHighScore(scoreKey) >= score) return false;
    storeInt(highScoreKeys().of(scoreKey), score);
    return true;
}

int GameHub::getHighScore(std::string_view scoreKey) { return StoredSettings::GetInt(highScoreKeys().of(scoreKey), 0); }
int GameHub::getHighScoreStar(std::string_view scoreKey) {
    return StoredSettings::GetInt(highScoreStarKeys().of(scoreKey), 0);
}

bool GameHub::saveHighScoreStar(std::string_view scoreKey, int32_t stars) {
    stars = std::min(stars, 3);
    if (getHighScoreStar(scoreKey) >= stars) return false;
    storeInt(highScoreStarKeys().of(scoreKey), stars);
    return true;
}

bool GameHub::isRemoveAds() { return StoredSettings::GetInt("remove_ads", 0) > 0; }

}  // namespace game
