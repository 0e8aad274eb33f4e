#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/GameHub.h"
#include "game/core/ScreenType.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/menus/ListSongController.h"

namespace game {

class GameController;

// The global hub of a scene: the scene's references other code reaches through it, and the
// owner of the saved song progress in stored settings. Each scene that needs one has its own;
// the newest takes Instance, which reads none once that hub is gone. Every write of the
// progress is flushed at once. Song operations walk the level model's ordered list.
class GameStatic : public engine::Component, public GameHub {
public:
    GameStatic();

    static inline engine::Ref<GameStatic> Instance;

    // Scene settings.
    ScreenType screenType = ScreenType::MAIN_MENU_SCREEN;
    engine::Ref<ListSongController> listSongController;
    engine::Ref<GameController> gameController;  // set by the "Game" scene's controller
    std::shared_ptr<SongData> songData;

    static void Fields(engine::FieldList<GameStatic>& f);

    void Awake() override;
    void Start() override;

    // --- Saved song progress ---------------------------------------------------------------
    // Makes the names of a song's stored progress ahead of its first read, so that a list
    // binding the song's row for the first time allocates nothing either.
    static void PrepareSongKeys(std::string_view id);
    void setSongStatus(std::string_view id, int32_t value) override;
    bool isSongUnlock(std::string_view id) const override;
    int32_t getNumberAdsOfSong(std::string_view id) const override;
    void setNumberAdsOfSong(std::string_view id, int32_t number) override;
    bool isFavoriteSong(std::string_view id) const override;
    void setFavoriteSong(std::string_view id, int32_t value) override;
    // saveHighScore, getHighScore and getHighScoreStar are the hub's (GameHub) own.
    // Ads (stars) needed for the next unlock when n songs are unlocked: the first table row
    // whose bound is above n, else the fallback constant.
    int32_t getNumberAdsNeedToUnLock(int32_t n) const override;
    int32_t getNumberStarNeedToUnLock(int32_t n) const;
    void countTotalNumberSongUnlock() override;
    int32_t getTotalNumberSongUnlock() const override;
    void setTotalNumberSongUnlock(int32_t n);
    // Keeps the last LastUnlockedCount ids, oldest first.
    void setLastSongsUnlock(std::string_view id) override;
    std::vector<std::string> getListLastSongsUnlock() const;
    void setListLastSongsUnlock(std::string_view text);
    bool isSetupStatusListSong(int32_t version) const;
    void setupStatusListSong(int32_t version);
    // The index before the first locked song; 0 when the first is locked or none is.
    int32_t getFirstSongLock() const override;
    std::shared_ptr<Song> getSongByID(std::string_view id) const override;
    // The song before the first song after the list's first with that id.
    std::shared_ptr<Song> getPreviousSong(std::string_view id) const;
    static void setSongInfo(std::string_view id, std::string_view json);
    static void openStore();

    // The one-time unlock pass, once per SongSetupVersion.
    void SetupSongUnlockStatus();

    // --- Operations no screen calls --------------------------------------------------------
    void UnlockSong(std::string_view id, int32_t ignored = 0);
    void unlockRandomSong(int32_t ignored = 0);
    std::vector<std::shared_ptr<Song>> getListSongLocked() const;
    std::vector<std::shared_ptr<Song>> getListSongUnLocked() const;
    std::vector<std::string> getListSongIDToUnlock(std::string_view exceptId, int32_t count) const;
    std::shared_ptr<Song> getNextSong(std::string_view id) const;
    void setRemoveAdsFlag(int32_t value);
    static void ConnectToGooglePlayService();
    void saveGameData() {}
    static void postScore(int32_t /*score*/, int32_t /*n*/) {}
    void addListSongExtends(std::string_view /*id*/) {}
    // Covers the screen until the song's chart and tracks are at hand, then calls onReady. A
    // track neither in the data folder nor readable from the packaged ones, or a chart that
    // never comes, ends the overlay after GameConstants::LoadingTimeoutMs without onReady.
    void PlaySong(std::shared_ptr<Song> song, std::function<void()> onReady);

    // --- Stored values reached only through accessors nothing calls -------------------------
    int32_t getPlayerCoin() const;
    void setPlayerCoin(int32_t value);
    void addPlayerCoin(int32_t n);
    bool isInitPlayerCoin() const;
    void setInitPlayerCoinStatus(int32_t value);
    static int32_t getNumDiamond();
    static int32_t addDiamond(int32_t n);
    static int32_t getHighNumber();
    static bool saveHighNumber(int32_t n);
    static int32_t getBallSelected();
    static void saveBallSelected(int32_t id);
    static bool isUnlockBall(int32_t n);
    static void unLockBall(int32_t n);
    static bool isClickAdsID(int32_t n);
    static void setClickAdsID(int32_t n, int32_t value);
    static bool isTutorial();
    static void setTutorial(int32_t value);
    static bool isSoundEnale();
    static void saveSoundSetting(int32_t value);
    static bool isMusicEnale();
    static void saveMusicSetting(int32_t value);
    int32_t GetSongDataVersion() const;
    void SetSongDataVersion(int32_t value);
    int32_t getListSongVersion() const;
    void setListSongVersion(int32_t value);
    int32_t getNumberSongClient() const;
    void setNumberSongClient(int32_t value);
    bool isBanned() const;
    void setBannedStatus(int32_t value);
    static void SetRecentAddNewSongsFlag(int32_t value);
    static std::string getGameData();
    static void saveGameData(std::string_view data);
    static bool canContinue();
    static std::string getGameConfig();
    void setGameConfig(std::string_view config);
    static void SetGameConfig(std::string_view config);
    std::string getLastSongID() const;
    void setLastSongID(std::string_view id);
    std::vector<std::string> getListNewSongs() const;
    void setListNewSong(std::string_view ids);
    std::vector<std::string> getListSongsExtra() const;
    void setListSongsExtra(std::string_view ids);
    void addSongExtra(std::string_view id);
    std::string getSingerName(std::string_view id) const;
    void setSingerName(std::string_view id, std::string_view name);
    std::string getSongName(std::string_view id) const;
    void setSongName(std::string_view id, std::string_view name);
    // The stored text as a JSON object; none when empty or not an object.
    static std::optional<nlohmann::json> getSongInfo(std::string_view id);
    static std::string getOneSignalPlayerID();
    static void setOneSignalPlayerID(std::string_view id);
    static std::optional<std::vector<std::string>> GetListAllSongsFromServer();
    static void SetListAllSongsFromServer(const std::vector<std::string>& ids);
    static std::optional<std::vector<std::string>> GetListNewSongsFromServer();
    static void SetListNewSongsFromServer(const std::vector<std::string>& ids);

    // What the folders below the hub ask of it.
    ScreenType currentScreen() const override { return screenType; }
    engine::Component* songList() const override;
    std::shared_ptr<SongData> songAsset() const override { return songData; }
    void prepareSongKeys(std::string_view id) const override { PrepareSongKeys(id); }
    engine::Component* runningGame() const override;
    void setRunningGame(engine::Component* controller) override;

private:
    const std::vector<std::shared_ptr<Song>>& songs() const;
    engine::Routine PlaySongRoutine(std::shared_ptr<Song> song, std::function<void()> onReady);
    static inline bool connectedToGameService_ = false;
};

}  // namespace game
