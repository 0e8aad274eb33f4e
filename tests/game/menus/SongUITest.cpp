/*
 * Checks what the rows of the song list do when pressed: unlock a song with rewarded ads, start
 * it, or mark it as a favourite. Most tests open a list of three songs with one unlocked, find a
 * row by its song id and call its handlers. The results are read from the hub, the level
 * controller, the recorded ads, toasts and events, and a counter that stands in for the "Game"
 * scene. A start takes about sixty steps to reach that scene, so tests that expect it must step
 * past that point.
 */
#include "game/menus/SongUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "SongListFixture.h"
#include "engine/render/RenderModule.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/PlayStats.h"
#include "game/menus/SongDiscAvatar.h"
#include "game/play/LevelController.h"

using engine::StoredSettings;
using game::ListSongController;
using game::SongUI;
using menus_test::makeSong;
using menus_test::SongListFixture;
using Outcome = menus_test::ScriptedAds::Rewarded;

namespace {

// Three songs: the first unlocked, the other two locked; the list shows them all.
struct ThreeSongList {
    // The number of songs already unlocked by ads sets the price of the next one: with 0 a locked
    // row shows x1, with 1 it shows x3. The play count decides whether a start asks for an ad: 1
    // does not, 2 does.
    explicit ThreeSongList(int unlockedByAds = 0, int playCount = 1) {
        ui.open({makeSong("first", "First", "Singer A"), makeSong("kelundo", "Kelundo", "Singer B"),
                 makeSong("third", "Third", "Singer C")},
                [&] {
                    ui.unlock("first");
                    ui.hub().setTotalNumberSongUnlock(unlockedByAds);
                });
        game::PlayStats::SetGamePlayCount(playCount);
        ui.list->loadListSong(ListSongController::LIST_ALL, false);
        ui.step();
    }
    // The row showing a song id.
    SongUI* rowOf(const std::string& id) {
        // The end index is itself a valid row, hence the <=. An index may have no row on screen,
        // so each is checked before use, and a song that is not shown gives null.
        for (int i = 0; i <= ui.list->scroller->EndCellViewIndex(); ++i)
            if (auto* row = ui.row(i); row && row->songId == id) return row;
        return nullptr;
    }
    SongListFixture ui;
};

class SongUITest : public ::testing::Test {
protected:
    // The list is built here and not in SetUp, so that each test can choose its own unlock count.
    // The other helpers go through this pointer and need open() to be called first.
    void open(int unlockedByAds = 0) { list = std::make_unique<ThreeSongList>(unlockedByAds); }
    SongUI* rowOf(const std::string& id) { return list->rowOf(id); }
    // The text is read while the lock is showing; once the group is switched off, whatever it
    // still holds does not matter.
    std::string adsLeft(SongUI* row) { return row->lockedGroup->activeSelf() ? row->adsLeftText->text : "unlocked"; }
    int adsOf(const std::string& id) { return list->ui.hub().getNumberAdsOfSong(id); }
    game::LevelController& level() { return *game::LevelController::Instance; }

    std::unique_ptr<ThreeSongList> list;
    SongListFixture& ui() { return list->ui; }
};

TEST_F(SongUITest, TheFirstUnlockTakesOneAdThenStartsTheSong) {
    open(0);
    SongUI* row = rowOf("third");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(adsLeft(row), "x1");
    // The scripted ad answers inside this call, so the unlock, the toast and the chosen song can
    // be checked without a step.
    row->viewAdsToUnlock();
    EXPECT_EQ(ui().ads->calls, (std::vector<std::string>{"ShowRewardedAd"}));
    EXPECT_TRUE(ui().hub().isSongUnlock("third"));
    EXPECT_EQ(ui().hub().getTotalNumberSongUnlock(), 1);
    EXPECT_EQ(adsLeft(row), "unlocked");
    EXPECT_EQ(ui().toasts(), (std::vector<std::string>{"Unlock song success!"}));
    EXPECT_EQ(ui().events(), (std::vector<std::string>{"FreePlay:PlaySong:third", "FreePlay:WatchAds:third"}));
    EXPECT_EQ(level().GetCurrentSong()->id, "third");
    EXPECT_EQ(level().playMode, game::PlayMode::FreePlay);
}

TEST_F(SongUITest, ALaterSongCountsDownItsAdsAndTheSurplusOfALoweredCountStillShowsOne) {
    open(1);
    SongUI* row = rowOf("third");
    EXPECT_EQ(adsLeft(row), "x3");
    row->viewAdsToUnlock();
    EXPECT_EQ(adsLeft(row), "x2");
    row->viewAdsToUnlock();
    EXPECT_EQ(adsLeft(row), "x1");
    EXPECT_FALSE(ui().hub().isSongUnlock("third"));
    row->viewAdsToUnlock();
    EXPECT_TRUE(ui().hub().isSongUnlock("third"));
    // The start stands at the front although it could only follow the third ad, so the order of
    // events() must not be read as the order in which things happened.
    EXPECT_EQ(ui().events().front(), "FreePlay:PlaySong:third");
    EXPECT_EQ(ui().events().size(), 4u) << "one start, three watched ads";

    // More ads watched than a lowered count asks for: x1, and the next ad unlocks.
    ui().hub().setNumberAdsOfSong("kelundo", 5);
    // The reload draws the rows from the changed numbers. The row is looked up again because a
    // reload may give the song another one.
    ui().list->loadListSong(ListSongController::LIST_ALL, false);
    SongUI* other = rowOf("kelundo");
    EXPECT_EQ(adsLeft(other), "x1");
    other->viewAdsToUnlock();
    EXPECT_TRUE(ui().hub().isSongUnlock("kelundo"));

    // A count already at the largest number stays there.
    ui().hub().setNumberAdsOfSong("third", std::numeric_limits<int32_t>::max());
    // The first part of the test unlocked this song, so it is locked again to bring its ad button
    // back.
    ui().hub().setSongStatus("third", 0);
    ui().list->loadListSong(ListSongController::LIST_ALL, false);
    rowOf("third")->viewAdsToUnlock();
    EXPECT_EQ(adsOf("third"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(ui().hub().isSongUnlock("third"));
}

TEST_F(SongUITest, ARowReboundDuringTheAdCreditsAndStartsTheSongThatWasPressed) {
    open(1);
    SongUI* row = rowOf("third");
    // The list glides on and hands the row to another song before the ad ends.
    ui().ads->onRewardedAsked = [&] { row->SetInfo("2", ui().list->getSongByID("kelundo"), 0, 3, false, false, 3); };
    row->viewAdsToUnlock();
    EXPECT_EQ(adsOf("third"), 1);
    EXPECT_EQ(adsOf("kelundo"), 0);
    EXPECT_EQ(adsLeft(row), "x3") << "the row still shows the other song's lock";
    EXPECT_EQ(level().GetCurrentSong()->id, "third");
    EXPECT_FALSE(level().isSwapCharacter);
    EXPECT_EQ(ui().events(), (std::vector<std::string>{"FreePlay:PlaySong:third", "FreePlay:WatchAds:third"}));
}

TEST_F(SongUITest, AFailedAdCountsNothing) {
    open(1);
    ui().ads->rewarded = Outcome::Failure;
    testing_support::LogCapture log;
    rowOf("third")->viewAdsToUnlock();
    EXPECT_EQ(adsOf("third"), 0);
    EXPECT_TRUE(log.contains("No ads avaiable now"));
    EXPECT_EQ(ui().toasts(), (std::vector<std::string>{"No ads! Please try again later!"}));
    // A skipped ad also leaves the count at zero. The toasts are compared before this point, so
    // that list holds the failure's message alone.
    ui().ads->rewarded = Outcome::Skip;
    rowOf("third")->viewAdsToUnlock();
    EXPECT_EQ(adsOf("third"), 0);
    EXPECT_TRUE(ui().events().empty());
    EXPECT_EQ(SongListFixture::gameLoads(), 0);
}

TEST(SongUIPlayTest, PlayCopiesTheChoicesAndLoadsTheGameOnceBehindTheMenuGate) {
    struct Case {
        int playCount;
        bool adShown;
    };
    // The three cases are no ad asked for, an ad asked for and shown, and an ad asked for with
    // none loaded. The last must go on to the game by itself.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{2, false}}) {
        SCOPED_TRACE(std::to_string(c.playCount) + (c.adShown ? " with an ad" : " without"));
        // A new list for each case also sets the static load counter back to 0.
        ThreeSongList list(0, c.playCount);
        auto& ui = list.ui;
        ui.ads->interstitialLoaded = c.adShown;
        auto* selector = engine::GameObject::FindByPath("Canvas/Top/DifficultySelector")->GetComponent<game::SelectMode>();
        // The mode is set directly because the selector's arrows ask for an ad of their own, which
        // would upset the ShowAdsAndLoading count below.
        selector->currentMode = 2;
        ui.unlock("kelundo");
        ui.list->loadListSong(ListSongController::LIST_ALL, false);
        SongUI* row = list.rowOf("kelundo");
        row->swapCharacterSelect->SelectChar2();  // a free side
        row->Play();
        // Neither a second press nor a press on another row may start anything while a start is
        // under way. The checks below still find one event and "kelundo" as the song.
        row->Play();
        list.rowOf("first")->Play();
        auto& level = *game::LevelController::Instance;
        EXPECT_EQ(level.difficulty, game::Difficulty::hard);
        EXPECT_TRUE(level.isSwapCharacter);
        EXPECT_EQ(level.GetCurrentSong()->id, "kelundo");
        EXPECT_EQ(ui.events(), (std::vector<std::string>{"FreePlay:PlaySong:kelundo"}));
        // The start has a fixed wait: after 59 steps nothing is loaded, and after 61 the game is
        // loaded or the ad is up.
        ui.step(59);
        EXPECT_EQ(SongListFixture::gameLoads(), 0);
        ui.step(2);
        EXPECT_EQ(ui.ads->count("ShowAdsAndLoading"), c.playCount >= 2 ? 1 : 0);
        if (c.adShown) {
            ui.step(30);
            EXPECT_EQ(SongListFixture::gameLoads(), 0) << "the game waits for the ad";
            ui.ads->closeInterstitial();
            ui.step();
        }
        EXPECT_EQ(SongListFixture::gameLoads(), 1);
    }
}

// The list switches off a row that leaves the view; the start it asked for goes on.
TEST(SongUIPlayTest, PlayOnARowRecycledInTheSameFrameStillLoadsTheGame) {
    SongListFixture ui;
    ui.open(menus_test::numberedSongs(20), [&] {
        for (int i = 0; i < 20; ++i) ui.unlock("song-" + std::to_string(i));
    });
    game::PlayStats::SetGamePlayCount(1);
    ui.list->loadListSong(ListSongController::LIST_ALL, false);
    ui.step();
    SongUI* row = ui.row(0);
    ASSERT_NE(row, nullptr);
    // This reference turns empty if the row is destroyed, so the later ASSERT_TRUE tells a pooled
    // row from a deleted one.
    engine::Ref<SongUI> pressed(row);
    row->Play();
    // Jumping to the end in the same frame as Play takes the row away before the start has had a
    // step. The start can finish only if it does not run on the row itself.
    ui.list->scroller->setScrollPosition(ui.list->scroller->scrollSize());
    ui.step();
    ASSERT_TRUE(pressed);
    // A pooled row may already serve another song, so being switched off and showing a different
    // id both count as recycled.
    EXPECT_TRUE(!pressed->gameObject()->activeSelf() || pressed->songId != "song-0") << "the row went back to its pool";
    EXPECT_EQ(ui.row(0), nullptr);
    EXPECT_TRUE(SongUI::songStarting());
    ui.step(70);
    EXPECT_EQ(SongListFixture::gameLoads(), 1);
    EXPECT_EQ(game::LevelController::Instance->GetCurrentSong()->id, "song-0");
}

// A start that ends before "Game" is asked for (its runner torn down) leaves Play working.
TEST(SongUIPlayTest, AStartThatEndsWithoutTheGameLetsTheNextPlayStart) {
    ThreeSongList list(0, 1);
    auto& ui = list.ui;
    list.rowOf("first")->Play();
    ui.step(10);
    ASSERT_TRUE(SongUI::songStarting());
    engine::GameObject* runner = engine::GameObject::FindByPath("RoutineRunner");
    ASSERT_NE(runner, nullptr);
    // The start runs on this separate object, so destroying it drops the start halfway. The flag
    // that blocks further presses must still be cleared, or no song could be started again.
    engine::GameObject::Destroy(runner);
    ui.step(70);
    EXPECT_EQ(SongListFixture::gameLoads(), 0);
    EXPECT_FALSE(SongUI::songStarting());
    ui.unlock("kelundo");
    ui.list->loadListSong(ListSongController::LIST_ALL, false);
    list.rowOf("kelundo")->Play();
    ui.step(70);
    EXPECT_EQ(SongListFixture::gameLoads(), 1);
    EXPECT_EQ(game::LevelController::Instance->GetCurrentSong()->id, "kelundo");
    // The abandoned start is listed too: the event is recorded when Play is pressed, not when the
    // game loads.
    EXPECT_EQ(ui.events(), (std::vector<std::string>{"FreePlay:PlaySong:first", "FreePlay:PlaySong:kelundo"}));
}

TEST_F(SongUITest, AnUnlockByTheHubRedrawsTheRowsOnScreen) {
    open(1);
    ASSERT_EQ(adsLeft(rowOf("third")), "x3");
    // Unlocking through the hub redraws the rows without a reload of the list, and the price of
    // the other locked song stays at x3.
    ui().hub().UnlockSong("third");
    EXPECT_EQ(adsLeft(rowOf("third")), "unlocked");
    EXPECT_EQ(adsLeft(rowOf("kelundo")), "x3");
}

TEST_F(SongUITest, TheHeartFlipsTheStoredMarkWithAToastEachWay) {
    open();
    SongUI* row = rowOf("first");
    row->toggleLikeSong();
    EXPECT_EQ(StoredSettings::GetInt("favorite_song_first", -1), 1);
    EXPECT_TRUE(row->favoriteHeader->isActive);
    row->toggleLikeSong();
    // Taking the heart away stores 0 and keeps the key; the fallback of -1 would show a missing
    // one.
    EXPECT_EQ(StoredSettings::GetInt("favorite_song_first", -1), 0);
    EXPECT_FALSE(row->favoriteHeader->isActive);
    EXPECT_FALSE(rowOf("third")->favoriteHeader->isActive) << "hearts switch alone";
    EXPECT_EQ(ui().toasts(), (std::vector<std::string>{"Thêm bài hát vào yêu thích thành công !", "Xoá khỏi yêu thích!"}));
}

TEST(SongDiscAvatarTest, TheFirstKeyTheIdContainsPicksThePicture) {
    menus_test::MenuFixture ui;
    auto* avatar = engine::GameObject::Create("Discs")->AddComponent<game::SongDiscAvatar>();
    testing_support::LogCapture log;
    // With no keys or pictures set, the lookup returns null and logs one error.
    EXPECT_EQ(avatar->getAvatar("be-may"), nullptr);
    EXPECT_EQ(log.errors().size(), 1u);
    auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>(), c = std::make_shared<engine::Sprite>();
    avatar->discKeys = {"none", "may", "be"};
    avatar->discSprites = {a, b, c};
    // Keys and pictures pair up by position, and the order of the keys decides. The id holds both
    // "may" and "be", and "may" wins because it comes first in the list, though "be" comes first
    // in the id.
    EXPECT_EQ(avatar->getAvatar("be-may_keo"), b);
    // No key occurs in "robot", so the first picture is used.
    EXPECT_EQ(avatar->getAvatar("robot"), a);
    EXPECT_EQ(game::SongDiscAvatar::Instance.get(), avatar);
}

// A player's taps on one row and a typed query, by object path.
TEST(SongListInputTest, TypingSearchesAndTheRowsButtonsRespond) {
    SongListFixture ui;
    ui.open({makeSong("kelundo", "Kelundo", "Singer B"), makeSong("other", "Other", "Someone")});
    game::PlayStats::SetGamePlayCount(1);
    ui.input().press("Canvas/Search");
    ui.input().typeText("kel", 2);
    ui.play();
    EXPECT_EQ(ui.shownIds(), (std::vector<std::string>{"kelundo"}));
    SongUI* row = ui.row(0);
    ASSERT_NE(row, nullptr);
    // The path is taken after the search, when row 0 belongs to the song that was found.
    const std::string path = row->gameObject()->path();
    ui.input().press(path + "/Heart");
    ui.play();
    EXPECT_TRUE(ui.hub().isFavoriteSong("kelundo"));
    ui.input().press(path + "/SideHolder/SideSelector/OpCharacter");
    ui.play();
    EXPECT_TRUE(row->swapCharacterSelect->isSwapCharacter);
    // The side is chosen before this press because the unlock starts the song at once and passes
    // the choice on. The later press on the play button falls into that start, so one PlaySong
    // event is expected.
    ui.input().press(path + "/AdUnlockGroup");
    ui.play();
    EXPECT_TRUE(ui.hub().isSongUnlock("kelundo"));
    EXPECT_TRUE(game::LevelController::Instance->isSwapCharacter);
    ui.input().press(path + "/PlayGroup/PlayButton");
    ui.play();
    EXPECT_EQ(ui.events(), (std::vector<std::string>{"FreePlay:PlaySong:kelundo", "FreePlay:WatchAds:kelundo"}));
    ui.step(70);
    EXPECT_EQ(SongListFixture::gameLoads(), 1);
}

TEST(SongListLookTest, TheBuiltInSongsListed) {
    // The screenshot at the end needs a backend that really draws, unlike the fixture's default.
    SongListFixture ui(engine::RenderBackendKind::Offscreen);
    if (!ui.openBuiltIn()) GTEST_SKIP() << "this build made no content";
    ui.list->loadListSong(ListSongController::LIST_ALL, true);
    ui.step(3);
    EXPECT_GE(ui.list->shownSongs.size(), 24u);
    EXPECT_TRUE(ui.screenshot("song-list.png"));
}

}  // namespace
