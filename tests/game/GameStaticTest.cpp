/*
 * Checks the hub that keeps the player's progress: unlocked songs, scores, ads watched, favourites
 * and small stored lists. Activating a hub runs a one-time pass that reads the level model's song
 * list and the stored settings, unlocks what has been earned, and stores a version number so that
 * later hubs skip it. Most tests therefore build the level model first, store the progress they
 * need, and create the hub last. The rest call the hub's getters and setters and read the stored
 * keys back.
 */
#include "game/GameStatic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameComponents.h"
#include "game/core/GameConstants.h"
#include "game/core/MiscUtils.h"
#include "game/core/PlayStats.h"
#include "game/menus/ListSongController.h"
#include "game/play/LevelController.h"

using engine::GameObject;
using engine::StoredSettings;
using game::GameConstants;
using game::GameStatic;
using game::LevelController;
using game::SongData;

namespace {

class GameStaticTest : public ::testing::Test {
protected:
    void SetUp() override { GameConstants::ResetToDefaults(); }
    void TearDown() override { GameConstants::ResetToDefaults(); }

    // The level model with songs in one week each, in the order given.
    LevelController* levels(const std::vector<std::string>& ids) {
        // The same song data is kept in the fixture and handed on by hub(), so levels() has to be
        // called before a hub that needs it.
        data = std::make_shared<SongData>();
        for (size_t i = 0; i < ids.size(); ++i) {
            data->AddSong(ids[i], "", ids[i], ids[i]);
            // A week of its own for each song makes the order by week the same as the order given.
            data->listSong.back()->week = int32_t(i);
        }
        GameObject* object = GameObject::Create("Levels");
        // Inactive while it is put together, so the model finds its song data when it wakes up.
        object->SetActive(false);
        auto* model = object->AddComponent<LevelController>();
        model->songData = data;
        object->SetActive(true);
        return model;
    }
    GameStatic* hub(bool withSongData = true) {
        GameObject* object = GameObject::Create("Hub");
        // The pass runs as the object becomes active, so the song data must be in place before
        // that, and so must stored progress the pass is to see.
        object->SetActive(false);
        auto* h = object->AddComponent<GameStatic>();
        if (withSongData) h->songData = data;
        object->SetActive(true);
        return h;
    }
    std::vector<std::string> unlocked(const GameStatic& h) {
        std::vector<std::string> out;
        // Follows the level list, so the result comes in list order, and it needs a living level
        // model.
        for (const auto& song : LevelController::Instance->listLevel)
            if (h.isSongUnlock(song->id)) out.push_back(song->id);
        return out;
    }

    testing_support::TestEngine test{{.gameContent = false}};
    testing_support::LogCapture log;
    std::shared_ptr<SongData> data;
};

TEST_F(GameStaticTest, AFreshInstallUnlocksOnlyTheFreeSongsOnce) {
    levels({"Tutorial", "a", "b"});
    GameStatic* first = hub();
    EXPECT_EQ(unlocked(*first), std::vector<std::string>{"Tutorial"});  // the free list ignores case
    // The stored version marks the pass as done. Without it the second hub below would run the
    // pass again and open "a", which has its 3 stars by then.
    EXPECT_EQ(StoredSettings::GetInt("setup_song_data_version"), 16);
    EXPECT_EQ(GameStatic::Instance.get(), first);

    // Progress made afterwards does not unlock anything through a second pass.
    StoredSettings::SetInt("high_score_star_a", 3);
    GameStatic* second = hub();
    EXPECT_EQ(GameStatic::Instance.get(), second);
    EXPECT_EQ(unlocked(*second), std::vector<std::string>{"Tutorial"});
}

TEST_F(GameStaticTest, ThePassUnlocksByStarsByTheSongBeforeAndByAdsWatched) {
    levels({"tutorial", "starred", "after-starred", "plain", "watched"});
    StoredSettings::SetInt("high_score_star_starred", 3);
    StoredSettings::SetInt("ads_song_watched", 3);
    GameStatic* h = hub();
    // "starred" has its stars and "after-starred" follows it. With "tutorial" that makes 3
    // unlocks, at which the next song costs 3 ads: "watched" has exactly 3. "plain" has nothing of
    // its own and stands behind a song without stars.
    EXPECT_EQ(unlocked(*h), (std::vector<std::string>{"tutorial", "starred", "after-starred", "watched"}));
}

// The pass as it was first written, asking getPreviousSong for each song: the one-walk pass must
// unlock exactly the same songs.
std::set<std::string> unlockedByTheOldPass(const GameStatic& h, const std::set<std::string>& unlockedBefore) {
    const auto& list = LevelController::Instance->listLevel;
    // Starts from the songs that were open before the pass, given by the caller: by the time this
    // runs the hub has stored its own results, so asking it what is unlocked would compare the
    // pass with itself.
    std::set<std::string> unlocked = unlockedBefore;
    const int32_t starsToPass = GameConstants::StarsToUnlockSong;
    // The number of unlocks so far, which picks the threshold in the second loop. The whole list
    // is walked once before any threshold is read, so songs opened further down also raise the
    // price for those above them.
    int32_t count = 0;
    for (const auto& song : list) {
        const std::string& id = song->id;
        bool free = game::MiscUtils::ContainsIgnoreCase(game::ListSongController::FreeSongIds, id);
        if (free || GameStatic::getHighScoreStar(id) >= starsToPass) {
            unlocked.insert(id);
            ++count;
        } else if (unlocked.contains(id)) {
            // Opened earlier: nothing to add, but it still counts towards the thresholds.
            ++count;
        } else if (auto previous = h.getPreviousSong(id); previous && GameStatic::getHighScoreStar(previous->id) >= starsToPass) {
            // What matters is the stars of the song before, not whether it is open, so unlocks do
            // not run on down the list: one starred song opens itself and its follower.
            unlocked.insert(id);
            ++count;
        }
    }
    for (const auto& song : list) {
        const std::string& id = song->id;
        if (unlocked.contains(id)) continue;
        // Either enough ads or enough stars will do. The count grows inside the loop, so a song
        // opened here can make the next one dearer.
        if (h.getNumberAdsOfSong(id) >= h.getNumberAdsNeedToUnLock(count) ||
            GameStatic::getHighScoreStar(id) >= h.getNumberStarNeedToUnLock(count)) {
            unlocked.insert(id);
            ++count;
        }
    }
    return unlocked;
}

TEST_F(GameStaticTest, ThePassUnlocksWhatTheSongBeforeByListOrderUnlockedAsBefore) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int32_t>> songs;  // id and week, in song-data order
        std::vector<std::pair<std::string, int32_t>> stored;  // keys set before the pass
    };
    // In the first case the week order is Tutorial, w1-a, w1-b, w2-a, w2-b, w3-a. The stars of
    // w1-b open w2-a, and those of w2-b open w3-a. In song-data order w2-a would be the first
    // song, with none before it to open it, so the case tells the two orders apart.
    const Case cases[] = {
        {"weeks reorder the list: the song before is the one before in week order",
         {{"w2-a", 2}, {"Tutorial", 0}, {"w1-a", 1}, {"w1-b", 1}, {"w2-b", 2}, {"w3-a", 3}},
         {{"high_score_star_w1-b", 3}, {"high_score_star_w2-b", 3}}},
        {"a repeated id answers for its first place after the first song",
         {{"tutorial", 0}, {"plain", 1}, {"twice", 1}, {"starred", 2}, {"twice", 2}, {"after", 2}},
         {{"high_score_star_starred", 3}}},
        {"the first song's id met again later",
         {{"first", 1}, {"starred", 1}, {"first", 2}, {"x", 2}},
         {{"high_score_star_starred", 3}}},
        {"earlier unlocks and ads count toward the thresholds",
         {{"tutorial", 0}, {"a", 1}, {"b", 1}, {"c", 1}, {"d", 2}, {"e", 2}},
         {{"unlock_song_c", 1}, {"ads_song_e", 1}, {"high_score_star_a", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one settings store; clearing it also removes the version number, without
        // which the next hub would skip the pass.
        StoredSettings::DeleteAll();
        // The model of the case before must go first, so that the instance read below is the one
        // built for this case.
        if (LevelController::Instance) GameObject::DestroyImmediate(LevelController::Instance->gameObject());
        data = std::make_shared<SongData>();
        for (const auto& [id, week] : c.songs) {
            data->AddSong(id, "", id, id);
            data->listSong.back()->week = week;
        }
        GameObject* object = GameObject::Create("Levels");
        object->SetActive(false);
        object->AddComponent<LevelController>()->songData = data;
        object->SetActive(true);
        std::set<std::string> before;
        for (const auto& [key, value] : c.stored) {
            StoredSettings::SetInt(key, value);
            // Collects the ids that were open beforehand from the keys themselves: "unlock_song_c"
            // gives "c".
            if (key.rfind("unlock_song_", 0) == 0) before.insert(key.substr(std::string("unlock_song_").size()));
        }
        GameStatic* h = hub();
        std::set<std::string> now;
        for (const auto& song : LevelController::Instance->listLevel)
            if (h->isSongUnlock(song->id)) now.insert(song->id);
        EXPECT_EQ(now, unlockedByTheOldPass(*h, before));
    }
}

// A pass that walked the list for every song took over 20 s on these 100,000 songs (and never
// ended on 200,000); one walk takes a fraction of a second, so the bound is far from both.
TEST_F(GameStaticTest, ALongListIsPassedInOneWalk) {
    constexpr int kSongs = 100000;
    data = std::make_shared<SongData>();
    data->AddSong("tutorial", "", "tutorial", "tutorial");
    for (int i = 1; i < kSongs; ++i) {
        std::string id = "song-" + std::to_string(i);
        data->AddSong(id, "", id, id);
        // Integer division puts four songs in a week: 4 to 7 all get week 2.
        data->listSong.back()->week = 1 + i / 4;
    }
    GameObject* object = GameObject::Create("Levels");
    object->SetActive(false);
    object->AddComponent<LevelController>()->songData = data;
    object->SetActive(true);
    ASSERT_EQ(LevelController::Instance->listLevel.size(), size_t(kSongs));
    // Both ids are read back from the model's list, so the test does not depend on how songs
    // within a week are ordered.
    const std::string last = LevelController::Instance->listLevel.back()->id;
    const std::string beforeLast = LevelController::Instance->listLevel[kSongs - 2]->id;
    // The only stars belong to the last song but one, so the last song opens only if the walk gets
    // to the very end.
    StoredSettings::SetInt("high_score_star_" + beforeLast, 3);

    auto start = std::chrono::steady_clock::now();
    // Creating the hub runs the pass, so the time taken covers both.
    GameStatic* h = hub();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0);
    EXPECT_TRUE(h->isSongUnlock("tutorial"));
    EXPECT_TRUE(h->isSongUnlock(last));  // the song before it has its stars
    // The song in the middle has no stars, no ads and no starred song before it; it shows that the
    // quick pass does not simply open everything.
    EXPECT_FALSE(h->isSongUnlock(LevelController::Instance->listLevel[kSongs / 2]->id));
}

TEST_F(GameStaticTest, ASongAlreadyUnlockedIsNotCountedTwice) {
    // With 3 unlocks so far the next needs 1 ad; with 4 it would need 5.
    GameConstants::AdsToUnlockTable = {{{4, 1}, {4, 1}, {99999, 5}}};
    levels({"tutorial", "starred", "after-starred", "watched-once"});
    StoredSettings::SetInt("high_score_star_starred", 3);
    StoredSettings::SetInt("ads_song_watched-once", 1);
    // "tutorial", "starred" and "after-starred" make 3 unlocks, so one ad is enough for the last
    // song. Counting one of them again in the second loop would make it 4, and the single ad would
    // fall short of 5.
    GameStatic* h = hub();
    EXPECT_TRUE(h->isSongUnlock("watched-once"));
}

TEST_F(GameStaticTest, WithoutTheLevelModelThePassWaitsAndWithoutSongDataItIsSpent) {
    // No level model exists here, so the pass has no list to walk. It leaves the version unset,
    // and a later hub can still run it.
    GameStatic* early = hub(false);
    EXPECT_FALSE(StoredSettings::HasKey("setup_song_data_version"));
    EXPECT_TRUE(log.contains("no level model", engine::LogLevel::Error));
    GameObject::DestroyImmediate(early->gameObject());
    EXPECT_FALSE(GameStatic::Instance);  // never a destroyed hub

    levels({"tutorial"});
    hub(false);
    EXPECT_TRUE(log.contains("Song Data is null", engine::LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetInt("setup_song_data_version"), 16);
    // The hub before had a level model but no song data; it logged an error and stored the version
    // all the same. This hub has its data but finds the pass spent, so even the free song stays
    // locked.
    GameStatic* later = hub();
    EXPECT_FALSE(later->isSongUnlock("tutorial"));
}

TEST_F(GameStaticTest, ALevelModelWithNoSongsYetMakesThePassWait) {
    levels({});
    hub();
    // An empty list is treated like a missing model: storing the version now would lock the free
    // songs out for good once the songs arrive.
    EXPECT_FALSE(StoredSettings::HasKey("setup_song_data_version"));
    EXPECT_TRUE(log.contains("no songs yet", engine::LogLevel::Warning));

    // Once the data is read, the next hub runs the pass and the free song is open.
    GameObject::DestroyImmediate(LevelController::Instance->gameObject());
    levels({"tutorial", "a"});
    GameStatic* later = hub();
    EXPECT_EQ(StoredSettings::GetInt("setup_song_data_version"), 16);
    EXPECT_EQ(unlocked(*later), std::vector<std::string>{"tutorial"});
}

TEST_F(GameStaticTest, ThresholdTables) {
    levels({"tutorial"});
    GameStatic* h = hub();
    const std::pair<int, int> ads[] = {{0, 1}, {1, 3}, {5, 3}, {99998, 3}, {99999, 3}};
    for (auto [n, needed] : ads) EXPECT_EQ(h->getNumberAdsNeedToUnLock(n), needed) << n;
    const std::pair<int, int> stars[] = {{0, 1}, {1, 3}, {99999, 3}};
    for (auto [n, needed] : stars) EXPECT_EQ(h->getNumberStarNeedToUnLock(n), needed) << n;
    // At 99999 no row applies, but the fallback was 3 until now, just like the last row. Changing
    // it to 7 and 8 shows which of the two answers.
    GameConstants::AdsToUnlockSong = 7;
    GameConstants::StarsToUnlockSong = 8;
    EXPECT_EQ(h->getNumberAdsNeedToUnLock(99999), 7);  // no row: the fallback
    EXPECT_EQ(h->getNumberStarNeedToUnLock(99999), 8);
}

TEST_F(GameStaticTest, TheLastTwoUnlockedSongsAreKeptOldestFirst) {
    levels({"tutorial"});
    GameStatic* h = hub();
    EXPECT_TRUE(h->getListLastSongsUnlock().empty());
    h->setLastSongsUnlock("a");
    EXPECT_EQ(StoredSettings::GetString("last_songs_unlock"), "a");
    h->setLastSongsUnlock("b");
    h->setLastSongsUnlock("c");
    // The list holds two ids at most: after "a" and "b", adding "c" pushes out "a", the oldest.
    EXPECT_EQ(StoredSettings::GetString("last_songs_unlock"), "b,c");
    EXPECT_EQ(h->getListLastSongsUnlock(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(GameStaticTest, FirstLockedAndPreviousSongsAtTheEndsOfTheList) {
    levels({"s0", "s1", "s2", "s3"});
    // Appended, not "s" + ...: g++ 12 at -O3 raises a false -Wrestrict on that form.
    auto songId = [](int i) {
        std::string id = "s";
        id += std::to_string(i);
        return id;
    };
    GameStatic* h = hub();
    struct Case {
        std::vector<int> unlockedIndexes;
        int firstLock;
    };
    // The answer is the index just before the first locked song, and not below 0: with 0 and 1
    // open the first locked one is 2, so 1 comes back. It is also 0 when nothing is locked, so 0
    // alone does not tell the cases apart.
    const Case cases[] = {{{0, 1}, 1}, {{}, 0}, {{1, 2, 3}, 0}, {{0, 1, 2, 3}, 0}, {{0}, 0}, {{0, 1, 2}, 2}};
    for (const Case& c : cases) {
        // Locks all four songs again, so nothing carries over from the case before.
        for (int i = 0; i < 4; ++i) h->setSongStatus(songId(i), 0);
        for (int i : c.unlockedIndexes) h->setSongStatus(songId(i), 1);
        EXPECT_EQ(h->getFirstSongLock(), c.firstLock);
    }
    EXPECT_EQ(h->getPreviousSong("s0"), nullptr);
    EXPECT_EQ(h->getPreviousSong("s3")->id, "s2");
    EXPECT_EQ(h->getPreviousSong("nope"), nullptr);
    EXPECT_EQ(h->getSongByID("s2")->id, "s2");
    // Looking up a song by id minds the case of the letters, unlike the list of free songs.
    EXPECT_EQ(h->getSongByID("S2"), nullptr);
    EXPECT_EQ(h->getNextSong("s3"), nullptr);
    EXPECT_EQ(h->getNextSong("s1")->id, "s2");
}

TEST_F(GameStaticTest, ProgressWritesAreOnDiskAtOnce) {
    levels({"tutorial", "a"});
    GameStatic* h = hub();
    h->setNumberAdsOfSong("a", 2);
    h->setFavoriteSong("a", 1);
    h->countTotalNumberSongUnlock();
    EXPECT_TRUE(GameStatic::saveHighScore("a", 50));
    // Equal is not better: the same score again is not saved as a new best and returns false.
    EXPECT_FALSE(GameStatic::saveHighScore("a", 50));
    EXPECT_TRUE(GameStatic::saveHighScoreStar("a", 9));
    EXPECT_EQ(GameStatic::getHighScoreStar("a"), 3);  // capped
    StoredSettings::Close();  // drops nothing that was saved: every setter saved already
    // Opens the file afresh, so the values below come from disk and not from what was held in
    // memory.
    StoredSettings::Open(test.dataDir() / "settings.db");
    EXPECT_EQ(h->getNumberAdsOfSong("a"), 2);
    EXPECT_TRUE(h->isFavoriteSong("a"));
    EXPECT_EQ(h->getTotalNumberSongUnlock(), 1);
    EXPECT_EQ(GameStatic::getHighScore("a"), 50);
}

TEST_F(GameStaticTest, TheHubOfEachSceneTakesOverAndTheInstanceReadsNoneWhenItIsGone) {
    // The scene names the component by its type, so the game's components must be registered
    // before it is loaded.
    game::RegisterGameComponents();
    test.writeContent("scenes/Game.scene",
                      R"({"objects": [{"name": "Hub", "components": [{"type": "GameStatic", "screenType": 1}]}]})");
    test.writeContent("scenes/Empty.scene", R"({"objects": [{"name": "Nothing"}]})");
    levels({"tutorial"});
    // Taken as a starting point, so the check below is about the one play added by entering the
    // game screen.
    const int launches = game::PlayStats::GetGamePlayCount();
    engine::SceneManager::LoadScene("Game");
    test.frames(2);
    // Checked first with ASSERT, since the next line would otherwise go through an empty instance.
    ASSERT_TRUE(GameStatic::Instance);
    EXPECT_EQ(GameStatic::Instance->screenType, game::ScreenType::GAME_SCREEN);
    EXPECT_EQ(game::PlayStats::GetGamePlayCount(), launches + 1);
    engine::SceneManager::LoadScene("Empty");
    test.frames(2);
    EXPECT_FALSE(GameStatic::Instance);
    EXPECT_EQ(GameStatic::Instance.get(), nullptr);
}

TEST_F(GameStaticTest, StoredTextsAndServerLists) {
    levels({"tutorial"});
    GameStatic* h = hub();
    EXPECT_EQ(GameStatic::getSongInfo("a"), std::nullopt);
    GameStatic::setSongInfo("a", R"({"bpm": 120})");
    ASSERT_TRUE(GameStatic::getSongInfo("a").has_value());
    EXPECT_EQ((*GameStatic::getSongInfo("a"))["bpm"], 120);
    GameStatic::setSongInfo("b", "[1, 2]");
    // Valid JSON is not enough: an array reads as no info, just like a song nothing was stored
    // for.
    EXPECT_EQ(GameStatic::getSongInfo("b"), std::nullopt);
    EXPECT_EQ(h->getLastSongID(), GameConstants::DefaultSongId);
    EXPECT_TRUE(h->getListNewSongs().empty());
    h->addSongExtra("x");
    h->addSongExtra("y");
    EXPECT_EQ(h->getListSongsExtra(), (std::vector<std::string>{"x", "y"}));
    // Adding an extra song also raises the flag that new songs have arrived.
    EXPECT_EQ(StoredSettings::GetInt("recent_add_new_songs"), 1);
    // No list stored yet is told apart from an empty one; after the setter the list lives in a
    // file of its own in the data folder.
    EXPECT_EQ(GameStatic::GetListAllSongsFromServer(), std::nullopt);
    GameStatic::SetListAllSongsFromServer({"p", "q"});
    EXPECT_EQ(GameStatic::GetListAllSongsFromServer(), (std::vector<std::string>{"p", "q"}));
    EXPECT_TRUE(std::filesystem::exists(test.dataDir() / "list_all_songs_from_server.dat"));
    EXPECT_TRUE(GameStatic::isSoundEnale());
    EXPECT_EQ(h->getNumberSongClient(), 40);
    // Returns the new balance rather than the amount added: 0 + 5 = 5, then 5 + 2 = 7.
    EXPECT_EQ(GameStatic::addDiamond(5), 5);
    EXPECT_EQ(GameStatic::addDiamond(2), 7);
    EXPECT_FALSE(GameStatic::isRemoveAds());
    h->setRemoveAdsFlag(1);
    EXPECT_TRUE(GameStatic::isRemoveAds());
}

TEST_F(GameStaticTest, UnlockingByHandUpdatesTheCountAndTheLastSongs) {
    levels({"tutorial", "a", "b", "c"});
    GameStatic* h = hub();
    h->UnlockSong("b");
    EXPECT_TRUE(h->isSongUnlock("b"));
    // "tutorial" was opened by the pass and is not in this total, which here holds just the song
    // unlocked by hand.
    EXPECT_EQ(h->getTotalNumberSongUnlock(), 1);
    EXPECT_EQ(h->getListLastSongsUnlock(), std::vector<std::string>{"b"});
    // Still locked are "a" and "c". The id passed in is left out, and asking for 5 simply gives
    // the one that remains.
    EXPECT_EQ(h->getListSongIDToUnlock("a", 5), std::vector<std::string>{"c"});
    EXPECT_EQ(h->getListSongIDToUnlock("", 1), std::vector<std::string>{"a"});
    // The random pick never takes the last locked song while there are others.
    for (int i = 0; i < 2; ++i) h->unlockRandomSong();
    // Two picks empty a list of two locked songs, so neither pick was wasted on a song already
    // open.
    EXPECT_TRUE(h->getListSongLocked().empty());
    EXPECT_EQ(h->getListSongUnLocked().size(), 4u);
}

}  // namespace
