#pragma once
#include <cstdint>

namespace game {

// Two play counters in stored settings: games played (each hub start and each home visit)
// and songs played (each start of a song). Every write is flushed at once.
class PlayStats {
public:
    PlayStats() = delete;

    static int32_t GetGamePlayCount();
    static void SetGamePlayCount(int32_t value);
    static void IncreaseGamePlayCount();
    static int32_t GetSongPlayCount();
    static void SetSongPlayCount(int32_t value);
    static void IncreaseSongPlayCount();
};

}  // namespace game
