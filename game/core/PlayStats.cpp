/*
 * Keeps two play counts in stored settings, each under its own key. An increase reads the count,
 * steps it with StoredCounter::Next and passes it to the setter, which writes and saves.
 */
#include "game/core/PlayStats.h"

#include "engine/storage/StoredSettings.h"
#include "game/core/StoredCounter.h"

namespace game {
namespace {

constexpr const char* kGamePlayKey = "number_time_play_game";
constexpr const char* kSongPlayKey = "number_time_play_song";

}  // namespace

int32_t PlayStats::GetGamePlayCount() { return engine::StoredSettings::GetInt(kGamePlayKey, 0); }

void PlayStats::SetGamePlayCount(int32_t value) {
    engine::StoredSettings::SetInt(kGamePlayKey, value);
    engine::StoredSettings::Save();
}

// With nothing stored the count reads 0, so the first increase stores 1.
void PlayStats::IncreaseGamePlayCount() { SetGamePlayCount(StoredCounter::Next(GetGamePlayCount())); }

int32_t PlayStats::GetSongPlayCount() { return engine::StoredSettings::GetInt(kSongPlayKey, 0); }

void PlayStats::SetSongPlayCount(int32_t value) {
    engine::StoredSettings::SetInt(kSongPlayKey, value);
    engine::StoredSettings::Save();
}

void PlayStats::IncreaseSongPlayCount() { SetSongPlayCount(StoredCounter::Next(GetSongPlayCount())); }

}  // namespace game
