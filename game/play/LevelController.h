#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/core/Difficulty.h"
#include "game/core/LevelModel.h"
#include "game/core/Song.h"
#include "game/core/SongData.h"
#include "game/play/PlayMode.h"

namespace game {

// The level model: which songs exist in which play order and week, how the player is playing
// (mode, difficulty, a try of a locked week, the opponent's side), the boosts for the next
// song and the running totals of a run. The first instance lives for the whole run; a copy
// placed in a later scene removes itself.
class LevelController : public engine::Component, public LevelModel {
public:
    static inline engine::Ref<LevelController> Instance;

    LevelController() {
        find_ = []() -> LevelModel* { return Instance.get(); };
    }

    std::shared_ptr<SongData> songData;  // scene setting
    // Every song in play order: the story weeks in the week order, then the rest. The records
    // are the song list's own.
    std::vector<std::shared_ptr<Song>> listLevel;
    int32_t levelIndex = 0;
    PlayMode playMode = PlayMode::StoryMode;
    Difficulty difficulty = Difficulty::normal;
    int32_t totalScore = 0;
    int32_t currentWeek = 0;
    bool isSwapCharacter = false;
    bool isBoostHealth = false;
    bool isBoostSpeedDown = false;
    bool isBoostSpeedUp = false;
    int32_t weekScore = 0;
    int32_t scoredWeek = 0;
    bool isTryWeek = false;

    static void Fields(engine::FieldList<LevelController>& f) { f("songData", &LevelController::songData); }

    void Awake() override;

    // Rebuilds listLevel from the week order and renumbers the weeks 0, 1, 2, ... in play order.
    // Every rebuild starts from the weeks the songs were delivered with, so a second rebuild
    // (when the remote week order arrives) orders the same songs the same way.
    void UpdateListSong();
    void StartGame(PlayMode playMode, std::string_view levelId, bool isTryWeek);
    // None when the list is empty or the index lies outside it.
    std::shared_ptr<Song> GetCurrentSong() const override;
    std::shared_ptr<Song> NextSong();
    std::shared_ptr<Song> PreviousSong();
    std::shared_ptr<Song> ReplaySong();
    bool CanUnlockSong() const;
    std::vector<std::shared_ptr<Song>> GetWeekSong(int32_t week) const override;
    int32_t GetMaxWeekLocal() const;
    int32_t GetMaxWeek() const;
    int32_t GetWeekBannerIndex() const;
    std::vector<std::string> GetListWeekName() const override;
    void AddScore(int32_t score) override;
    float GetBoostHealthRate() const override;
    float GetBoostSpeedRate() const;
    void ResetBoostEffect() override;
    int32_t runningTotal() const override { return totalScore; }
    bool playsAsOpponent() const override { return isSwapCharacter; }

    // Debug moves (console "cl", "nl", "cw", "cli"); each reloads the song scene after a move.
    static void ChangeLevel(int32_t index);
    static void NextLevel();
    static void ChangeWeek(int32_t week);
    static void ChangeLevelId(std::string id);

private:
    // Services outside the level model (LevelControllerServices.cpp).
    static void InitAnalytics();
    static void RegisterConsoleCommands();
    static void ReloadSongScene();
    static int32_t WeekPromotionCount();

    int32_t deliveredWeek(const std::shared_ptr<Song>& song);
    int32_t indexOf(std::string_view id) const;

    struct Delivered {
        std::shared_ptr<Song> record;  // keeps the address from being reused while it is a key
        int32_t week;
    };
    std::unordered_map<const Song*, Delivered> deliveredWeeks_;
};

}  // namespace game
