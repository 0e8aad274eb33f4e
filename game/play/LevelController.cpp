/*
 * Builds the ordered song list and keeps the session's place in it, together with the play mode,
 * running scores and boosts. UpdateListSong sorts the songs into weeks and renumbers those from 0;
 * the other methods work with these new numbers and use levelIndex as a position in listLevel.
 * StartGame chooses that position and clears the scores, NextSong, PreviousSong and ReplaySong
 * move it, and AddScore banks points for the song it names. The static Change methods work through
 * Instance, so Awake must have run before them, and they reload the song scene once the new
 * position is set.
 */
#include "game/play/LevelController.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/core/GameHub.h"
#include "game/core/StoredCounter.h"
#include "game/online/RemoteConfig.h"

namespace game {
namespace {

// The stored number is compared with the renumbered weeks from UpdateListSong, not with the weeks
// as delivered.
constexpr const char* kWeekUnlockKey = "current-week-unlock";

bool inRange(int32_t index, size_t count) { return index >= 0 && size_t(index) < count; }

}  // namespace

void LevelController::Awake() {
    // A second controller removes itself and must return here: going on would replace Instance and
    // subscribe to the remote values again.
    if (Instance && Instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Instance = this;
    InitAnalytics();
    // The week order can arrive later with the remote values.
    RemoteConfig::onConfigLoaded.add([this] { UpdateListSong(); }, this);
    // Builds the list at once from the values at hand, so there are songs to play even if the
    // remote values never arrive.
    UpdateListSong();
    RegisterConsoleCommands();
}

// Remembers a song's week the first time the song is seen. try_emplace leaves an existing entry
// alone, so a song delivered in week 3 and renumbered to 0 still gives 3 when the list is rebuilt.
int32_t LevelController::deliveredWeek(const std::shared_ptr<Song>& song) {
    auto [it, added] = deliveredWeeks_.try_emplace(song.get(), Delivered{song, song->week});
    return it->second.week;
}

// Can run repeatedly, since it starts from the delivered weeks each time and not from its own
// earlier numbering.
void LevelController::UpdateListSong() {
    listLevel.clear();
    if (!songData) {
        engine::Log::Error("LevelController :: no song data; the song list is empty");
        return;
    }
    const auto& songs = songData->listSong;
    std::vector<int32_t> weeks;
    weeks.reserve(songs.size());
    for (const auto& song : songs) weeks.push_back(deliveredWeek(song));

    // One digit per story week, digit d naming week d - 1; anything else (a '-') is skipped.
    const std::string order = std::to_string(GameConstants::WeekOrder);
    // Weeks without a digit in the order go to the end and are not dropped. A digit reaches week 8
    // at most, so week 9 and later always take that path.
    std::unordered_set<int32_t> namedWeeks;
    for (char c : order) {
        if (c < '0' || c > '9') continue;
        const int32_t week = (c - '0') - 1;
        for (size_t i = 0; i < songs.size(); ++i)
            if (weeks[i] == week) listLevel.push_back(songs[i]);
        namedWeeks.insert(week);
    }
    // These songs keep their order from listSong and are not grouped, so songs of one week must
    // stand together there to share a number: weeks 5, 6, 5 would become three weeks.
    for (size_t i = 0; i < songs.size(); ++i)
        if (!namedWeeks.contains(weeks[i])) listLevel.push_back(songs[i]);

    // Renumbering starts from the delivered weeks and reads each record as it stands when
    // visited: a record listed twice is met the second time with the number it was just given.
    for (size_t i = 0; i < songs.size(); ++i) songs[i]->week = weeks[i];
    // The number rises at each change of week along the list. With order 21 and songs A, B of week
    // 0 and C of week 1, the list is C, A, B and the weeks become 0, 1, 1.
    int32_t counter = 0;
    int32_t previous = listLevel.empty() ? 0 : listLevel.front()->week;
    for (const auto& song : listLevel) {
        const int32_t week = song->week;
        if (week != previous) ++counter;
        previous = week;
        song->week = counter;
    }
}

int32_t LevelController::indexOf(std::string_view id) const {
    for (size_t i = 0; i < listLevel.size(); ++i)
        if (listLevel[i]->id == id) return int32_t(i);
    return -1;
}

// Story mode ignores levelId and starts at the first song of currentWeek, which must be set
// beforehand. Free play works the other way round and takes currentWeek from the song found.
void LevelController::StartGame(PlayMode playMode_, std::string_view levelId, bool isTryWeek_) {
    isTryWeek = isTryWeek_;
    playMode = playMode_;
    std::string id(levelId);
    if (playMode == PlayMode::StoryMode) {
        auto weekSongs = GetWeekSong(currentWeek);
        id = weekSongs.empty() ? std::string() : weekSongs.front()->id;
        isSwapCharacter = false;
    }
    levelIndex = indexOf(id);
    // An unknown id is logged and the first song is used, so levelIndex never stays negative.
    if (levelIndex < 0) {
        levelIndex = 0;
        engine::Log::Error("Can not find level id " + engine::logText(id));
    }
    if (playMode == PlayMode::FreePlay) {
        if (auto song = GetCurrentSong()) currentWeek = song->week;
    }
    totalScore = 0;
    weekScore = 0;
    // Renumbered weeks start at 0, so -1 matches none and the first AddScore opens a new week
    // total.
    scoredWeek = -1;
}

std::shared_ptr<Song> LevelController::GetCurrentSong() const {
    return inRange(levelIndex, listLevel.size()) ? listLevel[size_t(levelIndex)] : nullptr;
}

// Moves levelIndex on before deciding, so the index may have advanced even when null is returned.
// Null means that play ends here for the current mode.
std::shared_ptr<Song> LevelController::NextSong() {
    // With no songs there is nothing to finish, so nothing to unlock.
    if (listLevel.empty()) return nullptr;
    std::shared_ptr<Song> next;
    if (levelIndex < int32_t(listLevel.size()) - 1) {
        ++levelIndex;
        next = GetCurrentSong();
    }
    const int32_t unlocked = engine::StoredSettings::GetInt(kWeekUnlockKey, 0);
    if (playMode == PlayMode::StoryMode && !isTryWeek) {
        // Unlocking happens on crossing into a week beyond the stored one, or at the end of the
        // list. With 1 stored, a next song in week 1 writes nothing and one in week 2 does.
        if (!next || next->week > unlocked) {
            engine::StoredSettings::SetInt(kWeekUnlockKey, StoredCounter::Next(unlocked));
            // An unlocked week must survive the game being killed right after.
            engine::StoredSettings::Save();
        }
        if (!next || next->week > GameConstants::MaxWeekShown) return nullptr;
        return next;
    }
    if (playMode == PlayMode::StoryMode) {
        // A try ends with the tried week and unlocks nothing.
        if (!next || next->week > currentWeek) return nullptr;
        if (next->week > GameConstants::MaxWeekShown) return nullptr;
        return next;
    }
    // Free play passes from one week to the next and stops only at the list's end or past the last
    // week shown.
    if (!next || next->week > GameConstants::MaxWeekShown) return nullptr;
    return next;
}

std::shared_ptr<Song> LevelController::PreviousSong() {
    if (levelIndex <= 0 || listLevel.empty()) return nullptr;
    // The clamp covers an index beyond the list: 9 with four songs becomes 4, then 3, the last
    // song.
    levelIndex = std::min(levelIndex, int32_t(listLevel.size())) - 1;
    return GetCurrentSong();
}

std::shared_ptr<Song> LevelController::ReplaySong() {
    auto current = GetCurrentSong();
    if (!current || playMode == PlayMode::FreePlay) return current;
    // A story replay restarts the week.
    for (size_t i = 0; i < listLevel.size(); ++i) {
        if (listLevel[i]->week == current->week) {
            levelIndex = int32_t(i);
            return listLevel[i];
        }
    }
    return current;
}

bool LevelController::CanUnlockSong() const { return playMode == PlayMode::StoryMode && !isTryWeek; }

std::vector<std::shared_ptr<Song>> LevelController::GetWeekSong(int32_t week) const {
    std::vector<std::shared_ptr<Song>> songs;
    for (const auto& song : listLevel)
        if (song->week == week) songs.push_back(song);
    return songs;
}

int32_t LevelController::GetMaxWeekLocal() const {
    if (listLevel.empty()) return 0;
    // Weeks are numbered upwards along the list, so the last song has the highest one.
    return std::min(listLevel.back()->week, GameConstants::MaxWeekShown);
}

int32_t LevelController::GetMaxWeek() const { return GetMaxWeekLocal() + WeekPromotionCount(); }

// The first week after the last story week shows entry 0.
int32_t LevelController::GetWeekBannerIndex() const { return currentWeek - GetMaxWeekLocal() - 1; }

std::vector<std::string> LevelController::GetListWeekName() const {
    std::vector<std::string> names;
    const int32_t last = GetMaxWeekLocal();
    for (int32_t week = 0; week < last; ++week) {
        // The singer of a week's first song names the week.
        auto it = std::find_if(listLevel.begin(), listLevel.end(), [week](const auto& s) { return s->week == week; });
        if (it != listLevel.end()) names.push_back((*it)->singer);
    }
    return names;
}

// The week total restarts when the song's week differs from the last one scored. Scores of 100 and
// 50 in week 2, then 30 in week 3, leave totalScore at 180 and weekScore at 30.
void LevelController::AddScore(int32_t score) {
    auto current = GetCurrentSong();
    if (!current) {
        engine::Log::Error("AddScore :: no current song at level index " + std::to_string(levelIndex) + "; " +
                           std::to_string(score) + " not banked");
        return;
    }
    totalScore += score;
    if (current->week == scoredWeek) {
        weekScore += score;
    } else {
        scoredWeek = current->week;
        weekScore = score;
    }
    GameHub::saveHighScore(current->id, score);
    GameHub::saveHighScore("mode-story", totalScore);
    GameHub::saveHighScore("week-" + std::to_string(scoredWeek), weekScore);
}

float LevelController::GetBoostHealthRate() const { return isBoostHealth ? GameConstants::BoostHealthRate : 1.0f; }

// The two speed boosts multiply and do not replace each other: rates of 0.5 and 1.5 would give
// 0.75.
float LevelController::GetBoostSpeedRate() const {
    float rate = 1.0f;
    if (isBoostSpeedDown) rate = GameConstants::BoostSlowRate;
    if (isBoostSpeedUp) rate *= GameConstants::BoostFastRate;
    return rate;
}

void LevelController::ResetBoostEffect() {
    isBoostHealth = false;
    isBoostSpeedDown = false;
    isBoostSpeedUp = false;
}

// A bad index is logged and leaves both the current level and the scene as they are.
void LevelController::ChangeLevel(int32_t index) {
    if (!Instance) return engine::Log::Warning("ChangeLevel :: no level model");
    if (!inRange(index, Instance->listLevel.size()))
        return engine::Log::Error("Can not find level index " + std::to_string(index));
    Instance->levelIndex = index;
    ReloadSongScene();
}

// Steps by index alone, without the unlocking and week limits of NextSong. From the last song
// ChangeLevel refuses the index, so there is no wrap to the start.
void LevelController::NextLevel() {
    if (!Instance) return engine::Log::Warning("NextLevel :: no level model");
    ChangeLevel(Instance->levelIndex + 1);
}

void LevelController::ChangeWeek(int32_t week) {
    if (!Instance) return engine::Log::Warning("ChangeWeek :: no level model");
    const auto& list = Instance->listLevel;
    auto it = std::find_if(list.begin(), list.end(), [week](const auto& s) { return s->week == week; });
    if (it == list.end()) return engine::Log::Error("Can not find week " + std::to_string(week));
    Instance->levelIndex = int32_t(it - list.begin());
    ReloadSongScene();
}

void LevelController::ChangeLevelId(std::string id) {
    if (!Instance) return engine::Log::Warning("ChangeLevelId :: no level model");
    const int32_t index = Instance->indexOf(id);
    // Unlike ChangeLevel, a failed lookup moves the position to the first song, though the scene
    // is not reloaded.
    if (index < 0) {
        Instance->levelIndex = 0;
        return engine::Log::Error("Can not find level id " + engine::logText(id));
    }
    Instance->levelIndex = index;
    ReloadSongScene();
}

}  // namespace game
