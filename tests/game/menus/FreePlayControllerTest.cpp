/*
 * Drives the free play screen in its own scene with taps, typed text, drags and direct calls, then
 * reads back the list mode, the lit tab headers, the unlock popup and the scenes that were loaded.
 * The fixture's open() must run before `screen` and `list` are used, because it loads the scene
 * and fills both pointers. Tests that tap the screen first step 40 frames, so that the overlay
 * raised by open() has gone. Loads of "ModeSelect" and "Game" go to recorder scenes that only
 * raise a counter.
 */
#include "game/menus/FreePlayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuFixture.h"
#include "MenuLayout.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/GameStatic.h"
#include "game/menus/ListSongController.h"
#include "game/menus/SongDiscAvatar.h"
#include "game/menus/SongUI.h"
#include "game/menus/TabHeader.h"
#include "game/play/LevelController.h"
#include "game/ui/AlphaLoading.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayStats.h"

using engine::GameObject;
using game::FreePlayController;
using game::ListSongController;
using game::TabHeader;

namespace {

// The real "LevelSelect" scene over the built-in songs; "ModeSelect" is a recorder.
class FreePlayControllerTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp at once and the test body does not run. TearDown still does,
    // so it can be asked to unregister a scene name that was never registered.
    void SetUp() override {
        if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
        // The counter is a static that outlives the fixture object, so it has to go back to zero
        // before each test in the same process.
        modeSelectLoads() = 0;
        engine::SceneManager::RegisterScene("ModeSelect", [](engine::Scene&) { ++modeSelectLoads(); });
    }
    void TearDown() override { engine::SceneManager::UnregisterScene("ModeSelect"); }

    // Loads the scene; `defaultTab` is set before the screen starts.
    void open(int defaultTab = 1) {
        game::AlphaLoading::Instance()->StartLoading();  // the covered change that brought the player here
        engine::SceneManager::LoadScene("LevelSelect");
        ui.step();
        screen = GameObject::FindByPath("FreePlay")->GetComponent<FreePlayController>();
        list = screen->listSongController.get();
        // The first step makes the scene's objects findable while the screen has not started yet,
        // so the tab can still be changed here. The second step starts the screen with it. Set
        // after that step, the value would come too late to choose the first tab.
        screen->defaultTab = defaultTab;
        ui.step();
    }
    TabHeader* header(const std::string& name) {
        return GameObject::FindByPath("Canvas/SafeArea/Tabs/" + name)->GetComponent<TabHeader>();
    }
    // Joins the names of the active headers in the fixed order of the loop, for example
    // "All,Online" if two were lit. Comparing the result with a single name therefore also proves
    // that the other three headers are dark.
    std::string lit() {
        std::string out;
        for (const char* name : {"All", "Favorite", "Online", "IdList"})
            if (header(name)->isActive) out += std::string(out.empty() ? "" : ",") + name;
        return out;
    }
    // A static function holding a static local, because the scene lambda in SetUp captures nothing
    // and could not reach a member of the fixture.
    static int& modeSelectLoads() {
        static int count = 0;
        return count;
    }
    // The one test that registers "Game" sets this back to zero itself; SetUp does not touch it.
    static int& gameLoads() {
        static int count = 0;
        return count;
    }

    menus_test::MenuFixture ui;
    // Both pointers are borrowed from the loaded scene. A further open() replaces them, and they
    // must not be used once another scene has taken over.
    FreePlayController* screen = nullptr;
    ListSongController* list = nullptr;
};

TEST_F(FreePlayControllerTest, TheFirstTabFillsTheListBeforeTheOverlayFades) {
    open(1);
    EXPECT_EQ(list->listMode, ListSongController::LIST_ALL);
    EXPECT_GE(list->shownSongs.size(), 24u);
    EXPECT_EQ(lit(), "All") << "the scene's first look; tab 1 switches no header in code";
    // Checked before any further frame passes: the songs are already in the list while the overlay
    // still covers the screen, so the player never sees an empty list being filled.
    ASSERT_NE(game::AlphaLoading::Current(), nullptr);
    ui.step(40);
    EXPECT_EQ(game::AlphaLoading::Current(), nullptr) << "the overlay went";
}

TEST_F(FreePlayControllerTest, TabsSwitchModesAndHeadersByTheTable) {
    open(1);
    ui.step(40);  // the overlay takes taps until it has gone
    // The position serves as a marker. A reload puts the list back to 0, so a position that is
    // still 900 shows that no reload took place.
    list->scroller->setScrollPosition(900);
    ui.step();
    screen->selectListSong(1);
    EXPECT_EQ(list->scroller->scrollPosition(), 900) << "the current tab again changes nothing";
    // Tab 3 becomes the current tab but leaves the list and its position alone. Because tab 1 is
    // then no longer current, choosing it again counts as a change and reloads the list.
    screen->selectListSong(3);
    EXPECT_EQ(screen->currentTab, 3);
    EXPECT_EQ(list->scroller->scrollPosition(), 900);
    screen->selectListSong(1);
    EXPECT_EQ(list->scroller->scrollPosition(), 0) << "the tab before 3 reloads";

    game::GameStatic::Instance->setFavoriteSong("kelundo", 1);
    ui.input().press("Canvas/SafeArea/Tabs/Favorite");
    ui.play();
    EXPECT_EQ(list->listMode, ListSongController::LIST_FAVORITE);
    EXPECT_EQ(lit(), "Favorite");
    // A direct call passes by the tab control in the scene, so the mode changes and the header
    // does not. The press on "All" further down goes through the control and changes both.
    screen->selectListSong(1);
    EXPECT_EQ(list->listMode, ListSongController::LIST_ALL);
    EXPECT_EQ(lit(), "Favorite") << "the component switches no header for tab 1";
    // The scene's tab-1 control also lights its own header, inside the tabs' group.
    ui.input().press("Canvas/SafeArea/Tabs/Online");
    ui.play();
    EXPECT_EQ(lit(), "Online");
    ui.input().press("Canvas/SafeArea/Tabs/IdList");
    ui.play();
    EXPECT_EQ(lit(), "IdList");
    ui.input().press("Canvas/SafeArea/Tabs/All");
    ui.play();
    EXPECT_EQ(lit(), "All");
    EXPECT_EQ(list->listMode, ListSongController::LIST_ALL);

    // These two tabs are recorded as current but bring no mode of their own: LIST_ALL is still
    // there from the press on "All" just before.
    for (int tab : {0, 6}) {
        screen->selectListSong(tab);
        EXPECT_EQ(screen->currentTab, tab);
        EXPECT_EQ(list->listMode, ListSongController::LIST_ALL);
    }
}

// Only tab 4 is opened here. The whole toast list is compared, so the message about the missing
// network must appear exactly once.
TEST_F(FreePlayControllerTest, TheOnlineAndTheSearchTabAsTheFirstTab) {
    open(4);
    EXPECT_EQ(lit(), "Online");
    EXPECT_TRUE(list->shownSongs.empty());
    EXPECT_EQ(ui.toasts(), (std::vector<std::string>{"Cần mạng để chơi bài hát trong khu vực này !!!"}));
}

// Tab 3 fills no list, so the overlay's end must not hang on a list load, or a screen that starts
// on this tab would stay covered.
TEST_F(FreePlayControllerTest, TheSearchTabAsTheFirstTabLoadsNothingAndStillUncovers) {
    open(3);
    EXPECT_TRUE(list->shownSongs.empty());
    ui.step(40);
    EXPECT_EQ(game::AlphaLoading::Current(), nullptr);
}

TEST_F(FreePlayControllerTest, ASearchStaysWhenTheCurrentTabIsChosenAgain) {
    open(1);
    ui.step(40);
    ui.input().press("Canvas/SafeArea/SearchBar/Search");
    ui.input().typeText("kelu", 2);
    ui.play();
    ASSERT_EQ(list->shownSongs.size(), 1u);
    // Choosing the current tab is no reload, so the single match stays. Pressing the search button
    // with the text unchanged keeps it too.
    screen->selectListSong(1);
    EXPECT_EQ(list->shownSongs.size(), 1u);
    ui.input().press("Canvas/SafeArea/SearchBar/SearchButton");
    ui.play();
    EXPECT_EQ(list->shownSongs.size(), 1u);
}

TEST_F(FreePlayControllerTest, ThePopupShowsTheQueuedSongsOneByOne) {
    open(1);
    ui.step(40);
    auto* popup = screen->unlockSongScreen.get();
    auto* row = screen->unlockSongUI.get();
    testing_support::LogCapture log;
    // With nothing queued the call only writes its log line and leaves the popup closed.
    screen->checkAndShowUnlockSong();
    EXPECT_TRUE(log.contains("unlockSongID :: "));
    EXPECT_FALSE(popup->activeSelf());

    // Each call takes one id from the front of the queue, even if it cannot show it. The first
    // call uses up "nobody" and leaves two ids, and the second one opens the popup with "kelundo".
    screen->listUnlockSongID = {"nobody", "kelundo", "tutorial"};
    screen->checkAndShowUnlockSong();
    EXPECT_FALSE(popup->activeSelf()) << "an unknown id is dropped";
    EXPECT_EQ(screen->listUnlockSongID.size(), 2u);
    screen->checkAndShowUnlockSong();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(row->songId, "kelundo");
    // The popup is active from the first moment but has no size yet. It grows to full scale within
    // the 35 frames, and only then is its close button pressed.
    EXPECT_EQ(popup->transform().localScale().x, 0.0f);
    ui.step(35);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
    // Closing moves on to the next queued song instead of hiding the popup, so it is still active
    // and now shows "tutorial".
    ui.input().press("Canvas/SafeArea/UnlockPopup/Panel/Close");
    ui.play();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(row->songId, "tutorial");
    screen->hideUnlockSongScreen();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(screen->listUnlockSongID.empty());
    EXPECT_EQ(screen->unlockSongID, "");
}

// Each built-in song holds a disc key, and the first key it holds is its own: its singer's id
// (the id before "_"), or the id itself for the songs named otherwise. So the key order gives
// every song its singer's disc, never another singer's or the fallback.
TEST_F(FreePlayControllerTest, EverySongGetsItsSingersDisc) {
    open(1);
    auto* discs = GameObject::FindByPath("Discs")->GetComponent<game::SongDiscAvatar>();
    ASSERT_NE(discs, nullptr);
    // Keys and sprites are parallel lists: the sprite of a key stands at the same index, which the
    // last check of the loop relies on.
    ASSERT_EQ(discs->discKeys.size(), discs->discSprites.size());
    const auto& songs = game::LevelController::Instance->listLevel;
    ASSERT_GE(songs.size(), 24u);
    for (const auto& song : songs) {
        SCOPED_TRACE(song->id);
        // For example "be-may_keo-bong-gon-biet-bay" gives "be-may", while "kelundo" has no "_"
        // and stands for itself.
        const size_t cut = song->id.find('_');
        const std::string own = cut == std::string::npos ? song->id : song->id.substr(0, cut);
        size_t first = discs->discKeys.size();
        // Finds the first key contained in the id and stops there; `first` keeps the list's size
        // if none matches. A key that is part of another singer's id must therefore stand after
        // that singer's own key.
        for (size_t k = 0; k < discs->discKeys.size() && first == discs->discKeys.size(); ++k)
            if (song->id.find(discs->discKeys[k]) != std::string::npos) first = k;
        ASSERT_LT(first, discs->discKeys.size()) << "no disc key";
        EXPECT_EQ(discs->discKeys[first], own);
        EXPECT_EQ(discs->getAvatar(song->id), discs->discSprites[first]);
    }
}

// On a small phone and on a tall one with a notch, with the banner up: the list, a search with
// and without results, and the popup of the song with the longest name.
TEST_F(FreePlayControllerTest, TheScreenFitsEveryPhone) {
    namespace layout = testing_support::menu_layout;
    for (const layout::Phone& phone : layout::phones()) {
        SCOPED_TRACE(phone.name);
        // The phone is chosen before open(), so the scene is loaded anew at that screen size on
        // every turn of the loop.
        layout::usePhone(*ui.render, phone);
        open(1);
        ui.step(40);
        layout::showBanner();
        ui.step();
        auto check = [](const char* what) {
            for (const std::string& problem : layout::problems()) ADD_FAILURE() << what << ": " << problem;
        };
        check("list");
        ui.input().press("Canvas/SafeArea/SearchBar/Search");
        ui.input().typeText("bé mây", 2);
        ui.play();
        ASSERT_EQ(list->shownSongs.size(), 3u);
        check("search");
        // The text is added to what the field already holds, so the query becomes "bé mây xyz" and
        // matches no song.
        ui.input().typeText(" xyz");
        ui.play();
        ui.step(30);
        ASSERT_TRUE(list->noResultPanel->activeSelf());
        check("search without result");
        ui.input().key("return");
        ui.play();
        // The popup takes an id, so the longest name is looked up among the loaded songs. An empty
        // result means that no song carries this name any more, and the popup check would prove
        // nothing.
        std::string longest;
        for (const auto& song : game::LevelController::Instance->listLevel)
            if (song->songName == layout::longestTexts().songName) longest = song->id;
        ASSERT_FALSE(longest.empty());
        screen->listUnlockSongID = {longest};
        screen->checkAndShowUnlockSong();
        ui.step(40);
        check("unlock popup");
    }
}

// A point of a rectangle in screen pixels, from its local fractions (0,0 lower left, 1,1 upper right).
engine::Vector2 screenPoint(const engine::RectTransform& rect, float fx, float fy) {
    // The rectangle's own corner is added in, so the fractions hold wherever the local origin
    // lies. With x = -50 and a width of 100, the fraction 0.5 gives 0, the middle.
    const engine::Rect r = rect.rect();
    return rect.localToScreen().apply({r.x + fx * r.width, r.y + fy * r.height});
}

TEST_F(FreePlayControllerTest, TheSlidersTopShowsTheFirstRowsAndItsBottomTheLast) {
    open(1);
    ui.step(40);
    auto* track = GameObject::FindByPath("Canvas/SafeArea/ScrollSlider")->GetComponent<engine::RectTransform>();
    auto* handle = GameObject::FindByPath("Canvas/SafeArea/ScrollSlider/Handle")->GetComponent<engine::RectTransform>();
    ASSERT_NE(list->scrollSlider.get(), nullptr);
    engine::RecyclingListView& rows = *list->scroller;
    const int last = rows.numberOfCells() - 1;
    ASSERT_GT(last, 10);
    // Where the handle is drawn, from the track's bottom (0) to its top (1).
    auto handleHeight = [&] {
        // The track's local origin is taken to be its centre, hence the added half. On a track 400
        // high, a handle centre at y = -180 gives 0.05, and one at 180 gives 0.95.
        return track->screenToLocal(handle->localToScreen().apply(handle->rect().center())).y / track->rect().height + 0.5f;
    };
    EXPECT_EQ(rows.StartCellViewIndex(), 0);
    EXPECT_GT(handleHeight(), 0.9f) << "the list opens at its top, and so does the handle";

    // Local y grows upwards, so 0.02 is just above the lower end of the track and 0.98 just below
    // the upper end.
    ui.input().hold(screenPoint(*track, 0.5f, 0.02f), 3);
    ui.play();
    ui.step(5);
    EXPECT_EQ(rows.EndCellViewIndex(), last) << "the bottom of the slider shows the last rows";
    EXPECT_NE(rows.cellAt(last), nullptr);
    EXPECT_LT(handleHeight(), 0.1f);

    ui.input().hold(screenPoint(*track, 0.5f, 0.98f), 3);
    ui.play();
    ui.step(5);
    EXPECT_EQ(rows.StartCellViewIndex(), 0) << "its top shows the first rows";
    auto* first = static_cast<game::SongUI*>(rows.cellAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->numberText->text, "1");
    EXPECT_GT(handleHeight(), 0.9f);
}

// The list glides on after a flick; the row that was tapped scrolls away and is switched off,
// and the song it started still loads.
TEST_F(FreePlayControllerTest, AFlickThenPlayLoadsTheGame) {
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { ++gameLoads(); });
    gameLoads() = 0;
    open(1);
    ui.step(40);
    game::PlayStats::SetGamePlayCount(1);
    engine::RecyclingListView& rows = *list->scroller;
    auto* area = GameObject::FindByPath("Canvas/SafeArea/List")->GetComponent<engine::RectTransform>();
    // The finger moves up from 0.3 to 0.7 of the list's height, which pulls the rows up and so
    // raises the scroll position.
    ui.input().drag(screenPoint(*area, 0.5f, 0.3f), screenPoint(*area, 0.5f, 0.7f), 3);
    ui.play();
    const float afterFlick = rows.scrollPosition();
    ASSERT_GT(afterFlick, 0.0f) << "the flick scrolls the list down";
    auto* row = static_cast<game::SongUI*>(rows.cellAt(rows.StartCellViewIndex() + 1));
    ASSERT_NE(row, nullptr);
    // The id is copied now because the list can use the same row object again for another song
    // while it glides.
    const std::string id = row->songId;
    // Loading "Game" destroys the row and the list inside the loop below. These references turn
    // false when that happens, where plain pointers would dangle.
    engine::Ref<game::SongUI> pressed(row);
    engine::Ref<engine::RecyclingListView> glidingList(&rows);
    row->Play();
    bool switchedOff = false;
    float furthest = afterFlick;
    for (int frame = 0; frame < 70; ++frame) {
        ui.step();
        // The song list goes with its scene once "Game" loads.
        if (glidingList) furthest = std::max(furthest, glidingList->scrollPosition());
        // The row counts as switched off when it is destroyed, inactive or showing another song.
        // The test for a dead reference must come first, as the other two read through it.
        switchedOff = switchedOff || !pressed || !pressed->gameObject()->activeInHierarchy() || pressed->songId != id;
    }
    EXPECT_GT(furthest, afterFlick) << "the list glided on after the tap";
    EXPECT_TRUE(switchedOff) << "the tapped row scrolled out of view";
    EXPECT_EQ(gameLoads(), 1);
    EXPECT_EQ(game::LevelController::Instance->GetCurrentSong()->id, id);
    engine::SceneManager::UnregisterScene("Game");
}

TEST_F(FreePlayControllerTest, BackLoadsTheModeSelectOnceBehindTheOverlay) {
    open(1);
    ui.step(40);
    engine::Ref<FreePlayController> alive(screen);
    ui.input().press("Canvas/SafeArea/BackButton");
    ui.play();
    ASSERT_NE(game::AlphaLoading::Current(), nullptr);
    // The wait behind the overlay is real time: on a slow build the screen may already be gone,
    // and a press can only come while it is there.
    if (alive) alive->OnBackButtonClick();
    ui.step(10);
    // One load in all, although the back action may have been called a second time during the
    // wait.
    EXPECT_EQ(modeSelectLoads(), 1);
}

}  // namespace
