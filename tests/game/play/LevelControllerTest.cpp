/*
 * Checks the controller that turns a delivered song list into a play order and walks it in free
 * play, story mode or a try of a locked week. Most cases build a short list from "id:week"
 * strings, wake a controller on it, make moves and compare the current song, the index and the
 * stored unlocks and scores. The list is built when the component wakes and again when remote
 * settings arrive, so the constants it reads must be set before either. Those constants, the
 * controller instance and the services are static state, which is why cases reset them and destroy
 * one controller before making the next. The last case runs on the song list that ships with the
 * game.
 */
#include "game/play/LevelController.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameComponents.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/online/RemoteConfig.h"
#include "sdk/SdkModule.h"
#include "sdk/Services.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "sdk/console/DebugConsole.h"

using engine::GameObject;
using engine::StoredSettings;
using game::Difficulty;
using game::GameConstants;
using game::GameStatic;
using game::LevelController;
using game::PlayMode;
using game::RemoteConfig;
using game::Song;
using game::SongData;

namespace {

// Songs written "id:week", the singer named after the id.
std::shared_ptr<SongData> songList(const std::vector<std::string>& songs) {
    // The part before the colon becomes the id and also goes into the title and the singer, so
    // "a:0" gives the id "a", the singer "Singer a" and week 0. The week is the delivered one; the
    // controller later writes its own number over it.
    auto data = std::make_shared<SongData>();
    for (const std::string& entry : songs) {
        auto colon = entry.find(':');
        data->AddSong("Song " + entry.substr(0, colon), "", "Singer " + entry.substr(0, colon), entry.substr(0, colon));
        data->listSong.back()->week = std::stoi(entry.substr(colon + 1));
    }
    return data;
}

// The play order as "id:week ...".
std::string playOrder(const LevelController& levels) {
    // Prints the week as it stands after the rebuild. A song listed twice is one shared record, so
    // both places show the same number.
    std::string out;
    for (const auto& song : levels.listLevel) out += (out.empty() ? "" : " ") + song->id + ":" + std::to_string(song->week);
    return out;
}

class LevelControllerTest : public ::testing::Test {
protected:
    // The cases change static constants such as the week order and the shown maximum; resetting on
    // both sides keeps them from leaking in or out.
    void SetUp() override { GameConstants::ResetToDefaults(); }
    void TearDown() override { GameConstants::ResetToDefaults(); }

    // The scene's own settings are in place before the component wakes, as scene data does it.
    LevelController* create(std::shared_ptr<SongData> data) {
        // An object made active would wake the component inside AddComponent, before it had a song
        // list. Switched off first, it wakes at SetActive(true) with the list in place and builds
        // the play order then. The object owns the component; the returned pointer is only
        // borrowed.
        GameObject* object = GameObject::Create("LevelController");
        object->SetActive(false);
        auto* levels = object->AddComponent<LevelController>();
        levels->songData = std::move(data);
        object->SetActive(true);
        return levels;
    }
    LevelController* create(const std::vector<std::string>& songs) { return create(songList(songs)); }
    // Gives "(none)" for an empty list or an index off its end, so a failed comparison prints text
    // and does not follow a null pointer.
    std::string currentId(const LevelController& levels) {
        auto song = levels.GetCurrentSong();
        return song ? song->id : "(none)";
    }

    // Runs without the game's own content, so the songs are just those a case supplies.
    testing_support::TestEngine test{{.gameContent = false}};
    testing_support::LogCapture log;
};

TEST_F(LevelControllerTest, WeekOrderBuildsThePlayOrderAndRenumbersTheWeeks) {
    struct Case {
        std::vector<std::string> songs;
        // Read digit by digit, each digit one above the week it names: 213 plays week 1, then week
        // 0, then week 2.
        int weekOrder;
        const char* expected;
    };
    // Weeks are renumbered from 0 by a walk that starts a new number when a song's week differs
    // from the one before. A repeated digit makes the walk meet a record it has already
    // renumbered. With 212 it sees b, a, b: b becomes 0, a becomes 1, and then b comes back
    // carrying 0, equal to a's delivered week, so it stays in number 1. With 2112 the second a
    // carries 1 against the delivered 0, so it opens number 2, and the last b opens 3.
    const Case cases[] = {
        {{"a:0", "b:1", "c:2", "d:3"}, 123456789, "a:0 b:1 c:2 d:3"},
        {{"a:0", "b:1", "c:2"}, 213, "b:0 a:1 c:2"},
        {{"a:0", "a2:0", "b:1", "c:2", "d:9"}, 213, "b:0 a:1 a2:1 c:2 d:3"},
        {{"a:0", "b:2", "c:5"}, 123456789, "a:0 b:1 c:2"},
        // weeks the order does not name follow in delivered order, not grouped by week
        {{"a:0", "x:12", "y:10", "z:12"}, 123456789, "a:0 x:1 y:2 z:3"},
        // a '-' is skipped; a 0 names week -1, which holds no song
        {{"a:0", "b:1", "c:2"}, -21, "b:0 a:1 c:2"},
        {{"a:0", "b:1", "c:2"}, 102, "a:0 b:1 c:2"},
        // a digit named twice lists that week's songs twice; each record keeps its last number
        {{"a:0", "b:1"}, 121, "a:2 b:1 a:2"},
        // a record met again is compared by the number the walk gave it the first time
        {{"a:0", "b:1"}, 212, "b:1 a:1 b:1"},
        {{"a:0", "b:1"}, 2112, "b:3 a:2 a:2 b:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weekOrder) + " " + c.expected);
        // Set before the controller is made, because waking it builds the list.
        GameConstants::WeekOrder = c.weekOrder;
        LevelController* levels = create(c.songs);
        EXPECT_EQ(playOrder(*levels), c.expected);
        // Destroyed at once and not at the end of a frame: while one controller lives, a later one
        // removes itself.
        GameObject::DestroyImmediate(levels->gameObject());
    }
}

// The rebuild writes new week numbers into the same records it reads, so it has to start from the
// delivered weeks each time. If it read its own result, a second 213 would find b as week 0 and a
// as week 1 and swap them back.
TEST_F(LevelControllerTest, ASecondRebuildGivesTheSameListAsTheFirst) {
    // The remote week order arrives after the first build, and may arrive again.
    LevelController* levels = create({"a:0", "a2:0", "b:1", "c:2", "d:9"});
    EXPECT_EQ(playOrder(*levels), "a:0 a2:0 b:1 c:2 d:3");
    // This changes only the constant; the list follows when the config-loaded event is raised.
    ASSERT_TRUE(GameConstants::ApplyRemoteValue("SDWEEKSRT", "213"));
    RemoteConfig::onConfigLoaded.invoke();
    EXPECT_EQ(playOrder(*levels), "b:0 a:1 a2:1 c:2 d:3");
    RemoteConfig::onConfigLoaded.invoke();
    EXPECT_EQ(playOrder(*levels), "b:0 a:1 a2:1 c:2 d:3");
    GameConstants::WeekOrder = 321;
    // A direct call rebuilds the list the same way, without the event.
    levels->UpdateListSong();
    EXPECT_EQ(playOrder(*levels), "c:0 b:1 a:2 a2:2 d:3");
}

// Free play starts at the song with the given id, takes the week from it and then crosses week
// borders freely. At either end a move returns null and leaves the index where it is, so a replay
// or a step back still works from there.
TEST_F(LevelControllerTest, FreePlayMovesAlongTheWholeList) {
    LevelController* levels = create({"a:0", "b:1", "c:2"});
    levels->StartGame(PlayMode::FreePlay, "b", false);
    EXPECT_EQ(currentId(*levels), "b");
    EXPECT_EQ(levels->currentWeek, 1);
    EXPECT_FALSE(levels->CanUnlockSong());
    EXPECT_EQ(levels->NextSong()->id, "c");
    EXPECT_EQ(levels->NextSong(), nullptr);
    EXPECT_EQ(levels->levelIndex, 2);
    EXPECT_EQ(levels->ReplaySong()->id, "c");
    EXPECT_EQ(levels->PreviousSong()->id, "b");
    EXPECT_EQ(levels->PreviousSong()->id, "a");
    EXPECT_EQ(levels->PreviousSong(), nullptr);
    EXPECT_EQ(levels->levelIndex, 0);
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock", -1), -1);  // free play unlocks nothing
}

// Story mode starts at the first song of currentWeek and ignores the id. Stepping from a2 to b
// leaves week 0, and that step stores week 1 as open. Stepping past the last song stores 2, though
// the list has no week 2, and the index stays on b.
TEST_F(LevelControllerTest, StoryModeUnlocksTheNextWeekOnceAndEndsAfterTheLastWeek) {
    LevelController* levels = create({"a:0", "a2:0", "b:1"});
    // Set so that the start can be seen to clear it.
    levels->isSwapCharacter = true;
    levels->currentWeek = 0;
    levels->StartGame(PlayMode::StoryMode, "ignored", false);
    EXPECT_EQ(currentId(*levels), "a");
    EXPECT_FALSE(levels->isSwapCharacter);
    EXPECT_TRUE(levels->CanUnlockSong());

    EXPECT_EQ(levels->NextSong()->id, "a2");  // same week: nothing to unlock
    EXPECT_FALSE(StoredSettings::HasKey("current-week-unlock"));
    EXPECT_EQ(levels->NextSong()->id, "b");  // week 1 opens
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock"), 1);
    EXPECT_EQ(levels->ReplaySong()->id, "b");
    EXPECT_EQ(levels->NextSong(), nullptr);  // the last week is over: one step more
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock"), 2);
    EXPECT_EQ(levels->levelIndex, 2);

    // Week 1 already open: finishing week 0 again stores nothing new.
    levels->currentWeek = 0;
    levels->StartGame(PlayMode::StoryMode, "", false);
    // Put back from 2 to 1, so that passing the end of week 0 again would show if it raised the
    // stored week by one instead of keeping it.
    StoredSettings::SetInt("current-week-unlock", 1);
    levels->NextSong();
    EXPECT_EQ(levels->NextSong()->id, "b");
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock"), 1);
}

// In story mode a replay goes back to the first song of the week, here from index 3 to index 1. In
// free play it stays on the current song.
TEST_F(LevelControllerTest, AStoryReplayRestartsTheWeek) {
    LevelController* levels = create({"a:0", "b:1", "b2:1", "b3:1"});
    levels->currentWeek = 1;
    levels->StartGame(PlayMode::StoryMode, "", false);
    levels->NextSong();
    levels->NextSong();
    EXPECT_EQ(currentId(*levels), "b3");
    EXPECT_EQ(levels->ReplaySong()->id, "b");
    EXPECT_EQ(levels->levelIndex, 1);
}

// The try plays s3 and s3b and then returns null, although s4 follows in the list. Unlike the end
// of the list, this end does move the index, so the current song is then the first of week 4.
// Nothing is stored, since the week was never unlocked.
TEST_F(LevelControllerTest, ATryOfALockedWeekEndsWithThatWeekAndUnlocksNothing) {
    LevelController* levels = create({"s0:0", "s1:1", "s2:2", "s3:3", "s3b:3", "s4:4"});
    levels->currentWeek = 3;
    levels->StartGame(PlayMode::StoryMode, "", true);
    EXPECT_FALSE(levels->CanUnlockSong());
    EXPECT_EQ(levels->NextSong()->id, "s3b");
    EXPECT_EQ(levels->NextSong(), nullptr);
    EXPECT_EQ(currentId(*levels), "s4");  // the index moved on to the next week
    EXPECT_FALSE(StoredSettings::HasKey("current-week-unlock"));
}

// The maximum is inclusive: with 2, weeks 0 to 2 can be played, and the step from s2 to s3 is
// refused in free play, in story mode and in a try alike, though the songs are in the list.
TEST_F(LevelControllerTest, WeeksBeyondTheShownMaximumAreNeverPlayed) {
    GameConstants::MaxWeekShown = 2;
    LevelController* levels = create({"s0:0", "s1:1", "s2:2", "s3:3", "s4:4", "s5:5"});
    EXPECT_EQ(levels->GetMaxWeekLocal(), 2);
    EXPECT_EQ(levels->GetMaxWeek(), 2);
    const std::pair<PlayMode, bool> modes[] = {{PlayMode::FreePlay, false}, {PlayMode::StoryMode, false}, {PlayMode::StoryMode, true}};
    for (auto [mode, tryWeek] : modes) {
        // Set again for each mode, because story mode starts from this week while free play looks
        // for the id.
        levels->currentWeek = 2;
        levels->StartGame(mode, "s2", tryWeek);
        EXPECT_EQ(currentId(*levels), "s2");
        EXPECT_EQ(levels->NextSong(), nullptr);
    }
}

// One AddScore feeds three totals: the song's own, the week's and the run's. The week's sum starts
// again when the week changes, so 100 and 50 bank 150 for week 1, and the 30 in week 2 stands
// alone, while the run reaches 180. Each best is stored under its own key and replaced only by a
// higher value. The run's best is kept under "mode-story" in free play too.
TEST_F(LevelControllerTest, AddScoreBanksRunAndWeekTotalsOnlyWhenHigher) {
    LevelController* levels = create({"x:0", "p:1", "q:1", "r:2"});
    levels->StartGame(PlayMode::FreePlay, "p", false);
    // Before the first score of a run no week has been scored.
    EXPECT_EQ(levels->scoredWeek, -1);
    levels->AddScore(100);
    levels->NextSong();
    levels->AddScore(50);
    levels->NextSong();
    levels->AddScore(30);
    EXPECT_EQ(levels->totalScore, 180);
    EXPECT_EQ(levels->scoredWeek, 2);
    EXPECT_EQ(levels->weekScore, 30);
    const std::map<std::string, int> stored{{"p", 100}, {"q", 50}, {"r", 30}, {"mode-story", 180}, {"week-1", 150}, {"week-2", 30}};
    for (const auto& [key, score] : stored) EXPECT_EQ(GameStatic::getHighScore(key), score) << key;

    // A new run counts from 0 again; the stored bests stay until beaten.
    levels->StartGame(PlayMode::FreePlay, "q", false);
    EXPECT_EQ(levels->totalScore, 0);
    // 120 beats the 50 stored for q, but neither the 150 of week 1 nor the 180 of the run.
    levels->AddScore(120);
    EXPECT_EQ(GameStatic::getHighScore("mode-story"), 180);
    EXPECT_EQ(GameStatic::getHighScore("week-1"), 150);
    EXPECT_EQ(GameStatic::getHighScore("q"), 120);
    // A second score for the same song adds to the week's sum: 120 + 40 is 160, and the old 150 is
    // beaten.
    levels->AddScore(40);
    EXPECT_EQ(GameStatic::getHighScore("week-1"), 160);
}

// The two speed boosts multiply and do not cancel each other: 0.8 times 2 is 1.6. The health boost
// doubles the health rate and leaves the speed alone.
TEST_F(LevelControllerTest, BoostRatesForEveryCombination) {
    LevelController* levels = create({"a:0"});
    struct Case {
        bool health, slow, fast;
        float healthRate, speedRate;
    };
    const Case cases[] = {
        {false, false, false, 1, 1}, {true, false, false, 2, 1},  {false, true, false, 1, 0.8f},
        {false, false, true, 1, 2},  {false, true, true, 1, 1.6f}, {true, true, true, 2, 1.6f},
    };
    for (const Case& c : cases) {
        levels->isBoostHealth = c.health;
        levels->isBoostSpeedDown = c.slow;
        levels->isBoostSpeedUp = c.fast;
        EXPECT_FLOAT_EQ(levels->GetBoostHealthRate(), c.healthRate);
        EXPECT_FLOAT_EQ(levels->GetBoostSpeedRate(), c.speedRate);
    }
    levels->StartGame(PlayMode::FreePlay, "a", false);
    EXPECT_TRUE(levels->isBoostHealth);  // a start keeps the boosts chosen in the menus
    levels->ResetBoostEffect();
    EXPECT_FALSE(levels->isBoostHealth || levels->isBoostSpeedDown || levels->isBoostSpeedUp);
}

// An unknown id is logged as an error and play starts at index 0, so a stale or misspelt id still
// leads to a song.
TEST_F(LevelControllerTest, StartGameWithAnUnknownSongFallsBackToTheFirst) {
    LevelController* levels = create({"a:3", "b:4"});
    // Moved off 0 first, so the fallback can be told from an index that was never touched.
    levels->levelIndex = 1;
    levels->StartGame(PlayMode::FreePlay, "nope", false);
    EXPECT_EQ(levels->levelIndex, 0);
    EXPECT_EQ(levels->currentWeek, 0);  // renumbered from 3
    EXPECT_TRUE(log.contains("Can not find level id nope", engine::LogLevel::Error));
    // Ids compare with case.
    levels->StartGame(PlayMode::FreePlay, "B", false);
    EXPECT_EQ(levels->levelIndex, 0);
}

// The controller starts analytics and registers its console commands as it wakes, so the scripted
// analytics and the module have to be in place before it is created. The commands reach the same
// moves as the debug calls: cl takes an index, nl goes one on, cw takes a week and cli an id.
TEST_F(LevelControllerTest, CreationStartsAnalyticsAndTheConsoleCommandsMoveTheCurrentSong) {
    // The services are static; the reset here and the one at the end keep this case's analytics
    // and commands apart from the others.
    sdk::Services::reset();
    auto analytics = std::make_shared<sdk::analytics::ScriptedAnalytics>();
    sdk::Services::install(analytics);
    test.engine().addModule(std::make_unique<sdk::SdkModule>());
    LevelController* levels = create({"a:0", "b:0", "c:1", "d:2"});
    EXPECT_TRUE(analytics->isInitialized());
    auto& console = sdk::Services::console();
    for (const char* word : {"cl", "nl", "cw", "cli"}) EXPECT_TRUE(console.hasCommand(word)) << word;
    EXPECT_TRUE(console.execute("cl 2"));
    EXPECT_EQ(currentId(*levels), "c");
    EXPECT_TRUE(console.execute("nl"));
    EXPECT_EQ(currentId(*levels), "d");
    EXPECT_TRUE(console.execute("cw 0"));
    EXPECT_EQ(currentId(*levels), "a");
    EXPECT_TRUE(console.execute("cli b"));
    EXPECT_EQ(currentId(*levels), "b");
    // A refused argument makes the command fail and leaves the current song as it was.
    EXPECT_FALSE(console.execute("cl two"));  // the console reads the argument as a whole number
    EXPECT_EQ(currentId(*levels), "b");
    sdk::Services::reset();
}

// The moves are static and act on the living instance. They change the index only.
TEST_F(LevelControllerTest, DebugMovesChangeTheCurrentSong) {
    LevelController* levels = create({"a:0", "b:0", "c:1", "d:2"});
    LevelController::ChangeLevel(2);
    EXPECT_EQ(currentId(*levels), "c");
    LevelController::NextLevel();
    EXPECT_EQ(currentId(*levels), "d");
    LevelController::ChangeWeek(0);
    EXPECT_EQ(currentId(*levels), "a");
    LevelController::ChangeLevelId("b");
    EXPECT_EQ(currentId(*levels), "b");
    EXPECT_EQ(levels->currentWeek, 0);  // the moves leave the week alone
    EXPECT_TRUE(log.errors().empty());

    // Moves that cannot be made are refused with a log line.
    LevelController::ChangeLevel(4);
    LevelController::ChangeLevel(-1);
    LevelController::ChangeWeek(7);
    EXPECT_EQ(currentId(*levels), "b");
    LevelController::ChangeLevel(3);
    LevelController::NextLevel();
    EXPECT_EQ(currentId(*levels), "d");
    // One line for each refused move: the two bad indexes, the unknown week, and the step past the
    // last song.
    EXPECT_EQ(log.errors().size(), 4u);
    // An unknown id differs from the other refusals: it is logged too, but the current song
    // becomes the first one, as in StartGame.
    LevelController::ChangeLevelId("zzz");
    EXPECT_EQ(levels->levelIndex, 0);
    EXPECT_TRUE(log.contains("Can not find level id zzz", engine::LogLevel::Error));
}

// With no songs each lookup returns null and each move does nothing. A start logs that it found no
// song, and a score is dropped rather than added to the run, as there is no song to credit.
TEST_F(LevelControllerTest, AnEmptyListOrWeekNeverCrashes) {
    LevelController* levels = create(std::make_shared<SongData>());
    EXPECT_EQ(levels->GetCurrentSong(), nullptr);
    EXPECT_EQ(levels->NextSong(), nullptr);
    EXPECT_EQ(levels->PreviousSong(), nullptr);
    EXPECT_EQ(levels->ReplaySong(), nullptr);
    EXPECT_FALSE(StoredSettings::HasKey("current-week-unlock"));
    levels->StartGame(PlayMode::StoryMode, "", false);
    EXPECT_TRUE(log.contains("Can not find level id", engine::LogLevel::Error));
    levels->StartGame(PlayMode::FreePlay, "a", false);
    levels->AddScore(10);
    EXPECT_FALSE(StoredSettings::HasKey("high_score_mode-story"));
    EXPECT_EQ(levels->totalScore, 0);
    EXPECT_EQ(levels->GetMaxWeekLocal(), 0);
    EXPECT_TRUE(levels->GetListWeekName().empty());
    LevelController::ChangeWeek(0);
    LevelController::NextLevel();
    EXPECT_EQ(levels->GetCurrentSong(), nullptr);

    // A story start on a week without songs, and an index moved off the list.
    GameObject::DestroyImmediate(levels->gameObject());
    // Possible only because the first controller was destroyed just before; the check on the next
    // line confirms that this one became the instance.
    LevelController* other = create({"a:0", "b:1"});
    ASSERT_EQ(LevelController::Instance.get(), other);
    other->currentWeek = 5;
    // No song has week 5, so the start falls back to the first song.
    other->StartGame(PlayMode::StoryMode, "", false);
    EXPECT_EQ(currentId(*other), "a");
    other->levelIndex = 9;
    EXPECT_EQ(other->GetCurrentSong(), nullptr);
    EXPECT_EQ(other->NextSong(), nullptr);
    // From an index beyond the end, a step back lands on the last song and not on index 8, which
    // would be off the list as well.
    EXPECT_EQ(other->PreviousSong()->id, "b");
}

// The names stop one short of the last week: the list has weeks 0 to 5 and gives five names,
// without "Singer f". A week with several songs gives one name, that of its first song.
TEST_F(LevelControllerTest, WeekNamesAreTheSingersOfEachWeeksFirstSong) {
    LevelController* levels = create({"a:0", "a2:0", "b:1", "c:2", "d:3", "e:4", "f:5"});
    EXPECT_EQ(levels->GetListWeekName(),
              (std::vector<std::string>{"Singer a", "Singer b", "Singer c", "Singer d", "Singer e"}));
    auto week0 = levels->GetWeekSong(0);
    ASSERT_EQ(week0.size(), 2u);
    EXPECT_EQ(week0[1]->id, "a2");
    EXPECT_TRUE(levels->GetWeekSong(9).empty());
    levels->currentWeek = 7;
    // Banner indexes count from 0 after the last story week, so week 6 is 0 and week 7 is 1.
    EXPECT_EQ(levels->GetWeekBannerIndex(), 1) << "the second week after the last story week, 5";
}

// The unlock must reach storage within NextSong() itself. The child process makes the move and
// ends with _exit, which skips destructors and exit handlers, so no later save can help.
TEST_F(LevelControllerTest, AnUnlockedWeekSurvivesAKillRightAfter) {
    LevelController* levels = create({"a:0", "b:1"});
    levels->StartGame(PlayMode::StoryMode, "", false);
    // After the fork the two processes have separate memory. The parent can learn of the unlock
    // only through what the child wrote to disk.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        levels->NextSong();
        _exit(0);  // no shutdown, no save on the way out
    }
    int status = 0;
    // Waits for the child, so the restart below reads storage after the write; the check that
    // follows tells a normal exit from a crash.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Settings already read by the parent would hide the child's write, so they are loaded afresh.
    test.restart();
    EXPECT_EQ(StoredSettings::GetInt("current-week-unlock"), 1);
}

// Both scenes carry a controller, as either may be the first to load. The one that wakes first
// becomes the instance and survives the scene change with its list and current song; the second
// finds it there and removes itself.
TEST_F(LevelControllerTest, TheFirstInstanceLivesAcrossScenesAndALaterCopyRemovesItself) {
    // The scene names the component by its type, so the types have to be registered before the
    // load.
    game::RegisterGameComponents();
    test.writeContent("data/songs.json", R"({"listSong": [{"id": "a", "week": 0}, {"id": "b", "week": 1}]})");
    const char* scene = R"({"objects": [{"name": "Levels", "components": [{"type": "LevelController", "songData": "data/songs"}]}]})";
    test.writeContent("scenes/Home.scene", scene);
    test.writeContent("scenes/Game.scene", scene);
    engine::SceneManager::LoadScene("Home");
    test.step();
    LevelController* first = LevelController::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(playOrder(*first), "a:0 b:1");
    first->StartGame(PlayMode::FreePlay, "b", false);

    engine::SceneManager::LoadScene("Game");
    // The frames give the copy time to wake and be destroyed before the count below.
    test.frames(2);
    EXPECT_EQ(LevelController::Instance.get(), first);
    // If the copy were still listening, it would also rebuild its list at the event raised further
    // down.
    EXPECT_EQ(GameObject::FindObjectsOfType<LevelController>(true).size(), 1u);
    EXPECT_EQ(currentId(*first), "b");

    // Only the living instance answers the config-loaded event.
    GameConstants::WeekOrder = 21;
    RemoteConfig::onConfigLoaded.invoke();
    EXPECT_EQ(playOrder(*first), "b:0 a:1");
}

}  // namespace

namespace {

// Works on the real content and so needs its own engine and its own resets. Where the content has
// not been built it is skipped and does not fail.
TEST(BuiltInSongListTest, TheShippedSongListOrdersIntoWeeks) {
    testing_support::TestEngine test;
    GameConstants::ResetToDefaults();
    // Without the loader the resource system could not turn the file into SongData.
    SongData::RegisterLoader();
    if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
    auto songs = engine::Resources::Load<SongData>("Data/SongData");
    ASSERT_TRUE(songs);
    std::vector<int32_t> delivered;
    // The week numbers are copied before the controller wakes, because its list shares these
    // records and its renumbering writes into them.
    for (const auto& song : songs->listSong) delivered.push_back(song->week);

    GameObject* object = GameObject::Create("Levels");
    // The same order as in create(): switched off, given the songs, then woken.
    object->SetActive(false);
    auto* levels = object->AddComponent<LevelController>();
    levels->songData = songs;
    object->SetActive(true);

    ASSERT_EQ(levels->listLevel.size(), songs->listSong.size());
    EXPECT_EQ(levels->listLevel.front()->id, "tutorial");  // the tutorial is level 0
    // The default order names weeks 0 to 8: the delivered order and numbers stay, weeks together.
    for (size_t i = 0; i < levels->listLevel.size(); ++i) {
        EXPECT_EQ(levels->listLevel[i], songs->listSong[i]);
        EXPECT_EQ(levels->listLevel[i]->week, delivered[i]);
        // Between neighbours the week may stay or rise by one; a larger step would mean a gap in
        // the numbers.
        if (i > 0) {
            EXPECT_LE(levels->listLevel[i]->week - levels->listLevel[i - 1]->week, 1);
        }
    }
    EXPECT_EQ(levels->GetMaxWeekLocal(), 8);
    // One less than the nine weeks 0 to 8, as the last week is left out of the names.
    EXPECT_EQ(levels->GetListWeekName().size(), 8u);

    // A remote order that puts week 3 first renumbers it as week 0 and keeps every song.
    GameConstants::WeekOrder = 412356789;
    levels->UpdateListSong();
    ASSERT_EQ(levels->listLevel.size(), songs->listSong.size());
    auto week0 = levels->GetWeekSong(0);
    ASSERT_FALSE(week0.empty());
    // The song's own week now reads 0, so its delivered week is looked up by the position of the
    // same record in the untouched delivered list.
    for (const auto& song : week0) EXPECT_EQ(delivered[size_t(std::find(songs->listSong.begin(), songs->listSong.end(), song) - songs->listSong.begin())], 3);
    // There is no fixture teardown here to undo the changed week order for later cases.
    GameConstants::ResetToDefaults();
}

}  // namespace
