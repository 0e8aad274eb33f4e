#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/core/ScreenType.h"

namespace engine {
class Component;
}

namespace game {

class Song;
class SongData;

// The game-wide hub (GameStatic) as the folders below it see it. The hub sits above every
// folder of the game, so none of them names it: the saved scores and the remove-ads flag are
// stored settings read here, and the rest (the saved song progress, the scene's song list and
// the running song's controller) is asked of the scene's hub through Current(), which reads
// none when the scene has no hub or once it is gone.
class GameHub {
public:
    // Keys: a song id, "mode-story", "week-" + n. Stored only when strictly higher.
    static bool saveHighScore(std::string_view key, int score);
    static int getHighScore(std::string_view key);
    static int getHighScoreStar(std::string_view key);
    static bool saveHighScoreStar(std::string_view key, int32_t stars);
    static bool isRemoveAds();
    // Makes the names of a song's stored scores ahead of their first read.
    static void PrepareScoreKeys(std::string_view id);

    virtual ScreenType currentScreen() const = 0;
    // The scene's song list (a ListSongController) and song-data asset, as its settings name them.
    virtual engine::Component* songList() const = 0;
    virtual std::shared_ptr<SongData> songAsset() const = 0;

    // --- Saved song progress (the hub's own operations of the same names) --------------------
    // Makes the names of a song's stored progress ahead of its first read.
    virtual void prepareSongKeys(std::string_view id) const = 0;
    virtual void setSongStatus(std::string_view id, int32_t value) = 0;
    virtual bool isSongUnlock(std::string_view id) const = 0;
    virtual int32_t getNumberAdsOfSong(std::string_view id) const = 0;
    virtual void setNumberAdsOfSong(std::string_view id, int32_t number) = 0;
    virtual bool isFavoriteSong(std::string_view id) const = 0;
    virtual void setFavoriteSong(std::string_view id, int32_t value) = 0;
    virtual int32_t getNumberAdsNeedToUnLock(int32_t n) const = 0;
    virtual void countTotalNumberSongUnlock() = 0;
    virtual int32_t getTotalNumberSongUnlock() const = 0;
    virtual void setLastSongsUnlock(std::string_view id) = 0;
    // The index before the first locked song; 0 when the first is locked or none is.
    virtual int32_t getFirstSongLock() const = 0;
    virtual std::shared_ptr<Song> getSongByID(std::string_view id) const = 0;
    // The running song's controller: it sets itself here when it wakes; none outside "Game".
    virtual engine::Component* runningGame() const = 0;
    virtual void setRunningGame(engine::Component* controller) = 0;

    static GameHub* Current() { return find_ ? find_() : nullptr; }

protected:
    ~GameHub() = default;
    // Set by the hub, which alone knows where the scene's hub is kept.
    static inline GameHub* (*find_)() = nullptr;
};

}  // namespace game
