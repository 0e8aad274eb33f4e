/*
 * Drives the mode select scene through its real buttons and handlers, then checks the week shown,
 * the scene loaded and what the shared level model holds. open() builds a new engine and loads the
 * scene. Presses are run by play(), and counted frames carry the test through the wait between a
 * press and its scene. The scenes left for only add their names to a static record, which is
 * cleared for each new screen. Promotion weeks are static as well: a test sets them before open(),
 * and they are reset around each test.
 */
#include "game/menus/ModeSelectController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameStatic.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayStats.h"
#include "game/core/StringUtils.h"
#include "game/menus/CharacterSelect.h"
#include "game/menus/SelectMode.h"
#include "game/menus/WeekSelect.h"
#include "game/online/BannerAds.h"
#include "game/play/LevelController.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/ToastManager.h"

using engine::GameObject;
using engine::StoredSettings;
using game::LevelController;
using game::ModeSelectController;
using game::WeekSelect;
using Outcome = menus_test::ScriptedAds::Rewarded;

namespace {

constexpr const char* W = "Overlay/SafeArea/WeekPanel";
constexpr const char* kEntries = "SelectionPanel/Canvas/SafeArea/Entries";

// The real "ModeSelect" scene over the built-in songs; the scenes it leaves for are recorders.
class ModeSelectTest : public ::testing::Test {
protected:
    // A skip returns before the recorders are registered and the test body is then not run, but
    // TearDown still is.
    void SetUp() override {
        ui = std::make_unique<menus_test::MenuFixture>();
        if (!engine::Resources::exists("Data/SongData", {"json"})) GTEST_SKIP() << "this build made no content";
        loads().clear();
        // Registered once for a test, although open() may replace the engine several times. The
        // callbacks hold only a string literal and the static record, so nothing they use dies
        // with an engine.
        for (const char* name : {"LevelSelect", "Game", "Home"})
            engine::SceneManager::RegisterScene(name, [name](engine::Scene&) { loads().push_back(name); });
        game::BannerAds::ResetForTests();
    }
    // Scene registrations and promotion weeks do not belong to the test object, so they are undone
    // by hand. The last engine goes afterwards, when ui is destroyed.
    void TearDown() override {
        for (const char* name : {"LevelSelect", "Game", "Home"}) engine::SceneManager::UnregisterScene(name);
        game::BannerAds::ResetForTests();
    }
    // A fresh engine with the scene loaded and the overlay from the way in gone.
    void open(int playCount = 1, engine::RenderBackendKind backend = engine::RenderBackendKind::Null) {
        // The old fixture has to be gone before the new one is built. Assigning straight over it
        // would run its destructor last, which sets InGameAds::current to null and resets the
        // services the new fixture has just installed.
        ui.reset();
        ui = std::make_unique<menus_test::MenuFixture>(backend);
        loads().clear();
        engine::SceneManager::LoadScene("ModeSelect");
        ui->step(40);
        // With the default of one play no interstitial is asked for, so the tests that compare the
        // whole list of ad calls see only their own. From two plays on, the way out asks for one.
        game::PlayStats::SetGamePlayCount(playCount);
        screen = GameObject::FindByPath("ModeSelect")->GetComponent<ModeSelectController>();
        panel = GameObject::FindByPath(W)->GetComponent<WeekSelect>();
    }
    LevelController& level() { return *LevelController::Instance; }
    // Looks only at the object's own flag: a child of a hidden parent still counts as shown. Where
    // the parent matters, activeInHierarchy is needed.
    bool shown(const std::string& path) { return GameObject::FindByPath(std::string(W) + "/" + path)->activeSelf(); }
    std::string title() { return panel->currentWeek->text; }
    // A press, then time for what it opens to finish growing in.
    void press(const std::string& path) {
        ui->input().press(path);
        ui->play();
        ui->step(20);
    }
    // Static so that the scene callbacks need no pointer to the fixture. It is shared by all tests
    // in the process, which is why SetUp and open() clear it.
    static std::vector<std::string>& loads() {
        static std::vector<std::string> record;
        return record;
    }

    std::unique_ptr<menus_test::MenuFixture> ui;
    // These two point into the engine that ui holds and are found anew by open(). A copy taken
    // earlier must not be used after the next open().
    ModeSelectController* screen = nullptr;
    WeekSelect* panel = nullptr;
};

TEST_F(ModeSelectTest, TheWeekPanelWalksTheStoryWeeksThenThePromotionWeeks) {
    game::BannerData first, second, empty;
    first.gameId = "android.other";
    first.week = "Bé Mây";
    second.gameId = "android.third";
    second.week = "đêm hội";
    game::BannerAds::weekBanners = {first, second, empty};
    open();
    press("Canvas/SafeArea/StoryButton");
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    const int last = level().GetMaxWeekLocal();
    EXPECT_EQ(level().currentWeek, 0);
    EXPECT_FALSE(shown("PrevArrow"));
    // Called directly because the arrow is hidden at week 0. The handler has to keep the lower
    // bound by itself.
    panel->PrevWeek();
    EXPECT_EQ(level().currentWeek, 0);
    auto week0 = level().GetWeekSong(0);
    EXPECT_EQ(title(), game::StringUtils::ToUpperUnicode(week0.front()->singer));
    EXPECT_TRUE(shown("Unlocked"));
    EXPECT_FALSE(shown("Locked"));

    press(std::string(W) + "/NextArrow");
    EXPECT_EQ(level().currentWeek, 1);
    EXPECT_TRUE(shown("Locked")) << "week 1 is beyond the stored unlocked week 0";
    EXPECT_FALSE(shown("Unlocked"));
    auto week1 = level().GetWeekSong(1);
    // The panel has four song rows. A row is active only when the week has a song for it, so a
    // week of three songs hides Song3, and the name is compared only where there is one.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown("Songs/Song" + std::to_string(i)), i < week1.size());
        if (i < week1.size()) {
            EXPECT_EQ(panel->songNames[i]->text, week1[i]->songName);
        }
    }

    // Jumps to the last story week without pressing through the others. Setting the model's week
    // alone does not redraw the panel, so it is refreshed by hand.
    level().currentWeek = last;
    panel->RefreshWeek();
    EXPECT_FALSE(shown("Banner"));
    // Opened just before the first promotion week is shown, so the banner line it finds was logged
    // by the steps from here on.
    testing_support::LogCapture log;
    panel->NextWeek();
    // Promotion weeks are numbered on from the story: if the last story week were 6, the two
    // filled entries would be 7 and 8 and the empty one 9, which NextWeek must refuse.
    EXPECT_EQ(level().currentWeek, last + 1);
    EXPECT_TRUE(shown("Banner"));
    EXPECT_EQ(title(), "BÉ MÂY");
    EXPECT_TRUE(log.contains("Show banner {\"gameId\":\"android.other\",\"week\":\"Bé Mây\"}"));
    panel->NextWeek();
    EXPECT_EQ(title(), "ĐÊM HỘI");
    EXPECT_TRUE(shown("NextArrow")) << "an empty third entry still counts as a week";
    // The third promotion week cannot be shown: the panel stays on the week it shows.
    panel->NextWeek();
    EXPECT_EQ(level().currentWeek, last + 2);
    EXPECT_EQ(title(), "ĐÊM HỘI");

    panel->PrevWeek();
    press(std::string(W) + "/PrevArrow");
    EXPECT_EQ(level().currentWeek, last);
    EXPECT_FALSE(shown("Banner"));
    EXPECT_EQ(title(), game::StringUtils::ToUpperUnicode(level().GetWeekSong(last).front()->singer));
}

// The last story week is locked here, with its best total shown; the promotion after it has
// no songs, no best and nothing to try or start.
TEST_F(ModeSelectTest, APromotionPageShowsItsOwnStateNotTheLastWeeksLockAndTryButton) {
    game::BannerData promotion;
    promotion.gameId = "android.other";
    promotion.week = "Bé Mây";
    game::BannerAds::weekBanners = {promotion};
    open();
    const int last = level().GetMaxWeekLocal();
    // The score and the current week are both stored before the panel opens, so its first drawing
    // already has the lock and the best total that must vanish on the next page.
    game::GameStatic::saveHighScore("week-" + std::to_string(last), 4321);
    level().currentWeek = last;
    press("Canvas/SafeArea/StoryButton");
    // Asks for the whole chain of parents, since a button may keep its own flag while the group
    // around it is hidden.
    auto drawn = [](const std::string& path) { return GameObject::FindByPath(std::string(W) + "/" + path)->activeInHierarchy(); };
    ASSERT_TRUE(drawn("Locked/TryWeekButton")) << "the last story week is beyond the unlocked week 0";
    ASSERT_TRUE(drawn("Best"));
    ASSERT_TRUE(drawn("Songs/Song0"));

    press(std::string(W) + "/NextArrow");
    EXPECT_EQ(level().currentWeek, last + 1);
    EXPECT_TRUE(drawn("Banner"));
    EXPECT_EQ(title(), "BÉ MÂY");
    for (const char* path : {"Locked/TryWeekButton", "Locked/Lock", "Unlocked/StartButton", "Best", "Songs/Song0",
                             "Songs/Song1", "Songs/Song2", "Songs/Song3"})
        EXPECT_FALSE(drawn(path)) << path << " is the week before's";

    press(std::string(W) + "/PrevArrow");
    EXPECT_EQ(level().currentWeek, last);
    EXPECT_FALSE(drawn("Banner"));
    EXPECT_TRUE(drawn("Locked/TryWeekButton"));
    EXPECT_TRUE(drawn("Best"));
    // Looks for the last three digits only, so the test holds whether 4321 is written plainly or
    // with a separator after the 4.
    EXPECT_NE(panel->highScore->GetComponent<engine::Text>()->text.find("321"), std::string::npos);
    EXPECT_TRUE(drawn("Songs/Song0"));
}

TEST_F(ModeSelectTest, TheLastStoryWeekEndsTheArrowsWithoutPromotionWeeks) {
    open();
    level().currentWeek = level().GetMaxWeekLocal();
    press("Canvas/SafeArea/StoryButton");
    EXPECT_FALSE(shown("NextArrow"));
    // The arrow is hidden, so the handler is called directly to show that it stops at the last
    // week too.
    panel->NextWeek();
    EXPECT_EQ(level().currentWeek, level().GetMaxWeekLocal());
}

TEST_F(ModeSelectTest, FreePlayAndStartLoadTheirSceneOnceBehindTheGate) {
    struct Case {
        const char* button;
        int playCount;
        bool adShown;
        const char* scene;
    };
    // One play asks for no interstitial. Two plays ask for one: with none loaded the scene follows
    // without a pause, and with one loaded it waits until the ad is closed.
    const Case cases[] = {
        {"Canvas/SafeArea/FreePlayButton", 1, false, "LevelSelect"},
        {"Canvas/SafeArea/FreePlayButton", 2, true, "LevelSelect"},
        {"Overlay/SafeArea/WeekPanel/Unlocked/StartButton", 1, false, "Game"},
        {"Overlay/SafeArea/WeekPanel/Unlocked/StartButton", 2, false, "Game"},
        {"Overlay/SafeArea/WeekPanel/Unlocked/StartButton", 2, true, "Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.playCount) + (c.adShown ? " ad" : ""));
        open(c.playCount);
        auto& fresh = *ui;
        fresh.ads->interstitialLoaded = c.adShown;
        const bool start = std::string(c.scene) == "Game";
        // The start button lies inside the week panel, so the panel is opened for that case and
        // kept closed for free play.
        GameObject::FindByPath(W)->SetActive(start);
        fresh.step(20);  // the panel has grown in
        // Set on the selector only. The level model has to stay at normal during the wait and
        // become hard when the wait is over.
        GameObject::FindByPath("Canvas/SafeArea/Top/DifficultySelector")->GetComponent<game::SelectMode>()->currentMode = 2;
        fresh.input().press(c.button);
        fresh.play();
        // A second press of either way out is ignored, and so is a try.
        GameObject::FindByPath("ModeSelect")->GetComponent<ModeSelectController>()->OnClickFreePlay();
        // Each of these calls would start a load or a rewarded ad of its own if the first press
        // did not block it. The single scene name and the count of zero rewarded ads below show
        // that it does.
        GameObject::FindByPath("ModeSelect")->GetComponent<ModeSelectController>()->OnClickStartStoryMode();
        GameObject::FindByPath("ModeSelect")->GetComponent<ModeSelectController>()->OnClickTryWeekWithAds();
        ASSERT_NE(game::AlphaLoading::Current(), nullptr);
        // After 45 frames nothing may have loaded, and 20 frames later the ad gate must have been
        // reached, so the end of the wait falls between the two checks.
        fresh.step(45);
        EXPECT_TRUE(loads().empty());
        EXPECT_EQ(LevelController::Instance->difficulty, game::Difficulty::normal) << "copied after the wait";
        fresh.step(20);
        EXPECT_EQ(fresh.ads->count("ShowAdsAndLoading"), c.playCount >= 2 ? 1 : 0);
        EXPECT_EQ(fresh.ads->count("ShowRewardedAd"), 0);
        if (c.adShown) {
            EXPECT_TRUE(loads().empty());
            // Closing the ad is what lets the load go on, and the frame after it carries the load
            // out.
            fresh.ads->closeInterstitial();
            fresh.step();
        }
        EXPECT_EQ(loads(), (std::vector<std::string>{c.scene}));
        EXPECT_EQ(LevelController::Instance->difficulty, game::Difficulty::hard);
        if (std::string(c.scene) == "Game") {
            EXPECT_EQ(LevelController::Instance->playMode, game::PlayMode::StoryMode);
            EXPECT_FALSE(LevelController::Instance->isTryWeek);
        }
    }
}

TEST_F(ModeSelectTest, StartIgnoresALockedWeekAndHomeLeavesAtOnceDroppingTheDifficulty) {
    open();
    level().currentWeek = 1;  // "current-week-unlock" missing: only week 0 may start
    screen->OnClickStartStoryMode();
    EXPECT_FALSE(screen->isStarted);
    EXPECT_EQ(game::AlphaLoading::Current(), nullptr);
    level().currentWeek = 0;
    // Moves the selector off the starting difficulty, so the last check can tell a dropped choice
    // from a copied one.
    screen->selectMode->NextMode();
    screen->OnClickStartStoryMode();
    EXPECT_TRUE(screen->isStarted);
    ui->step(10);
    screen->OnClickHome();  // the button's handler, pressed during the wait
    ui->step();
    EXPECT_EQ(loads(), (std::vector<std::string>{"Home"}));
    // Long enough for the story start to have come due. Had its wait outlived the screen, "Game"
    // would now follow "Home" in the record.
    ui->step(60);
    EXPECT_EQ(loads(), (std::vector<std::string>{"Home"})) << "the wait ended with the screen";
    EXPECT_EQ(LevelController::Instance->difficulty, game::Difficulty::normal);
}

TEST_F(ModeSelectTest, ATryRewardStartsTheWeekAsATryWithOneEvent) {
    struct Case {
        Outcome outcome;
        const char* toast;
    };
    for (const Case c : {Case{Outcome::Failure, "No ads! Please try again later!"},
                         Case{Outcome::Skip, "You skip ads! Finish ads to unlock character!"}, Case{Outcome::Success, ""}}) {
        SCOPED_TRACE(c.toast);
        open();
        auto& fresh = *ui;
        auto* mode = screen;
        // Week 2 lies beyond the unlocked week 0, so the panel offers the try button. The week is
        // set before the panel is made active.
        LevelController::Instance->currentWeek = 2;
        GameObject::FindByPath(W)->SetActive(true);
        fresh.step(20);  // the panel has grown in
        fresh.ads->rewarded = c.outcome;
        fresh.input().press("Overlay/SafeArea/WeekPanel/Locked/TryWeekButton");
        fresh.play();
        EXPECT_EQ(fresh.ads->calls, (std::vector<std::string>{"ShowRewardedAd"}));
        // A failed or skipped ad shows its toast and leaves the screen ready for another attempt:
        // no event is sent and nothing is started.
        if (c.outcome != Outcome::Success) {
            EXPECT_EQ(fresh.toasts(), (std::vector<std::string>{c.toast}));
            EXPECT_TRUE(fresh.events().empty());
            EXPECT_FALSE(mode->isStarted);
            continue;
        }
        EXPECT_EQ(fresh.events(), (std::vector<std::string>{"WeekSelect:TryWeek:2"}));
        // Called by hand as if the network had rewarded twice. The record must still hold one
        // "Game" and the analytics one event.
        mode->OnTryWeekAdRewarded();  // a second reward during the wait starts nothing more
        fresh.step(70);
        EXPECT_EQ(loads(), (std::vector<std::string>{"Game"}));
        EXPECT_TRUE(LevelController::Instance->isTryWeek);
        EXPECT_EQ(LevelController::Instance->GetCurrentSong()->week, 2);
        EXPECT_EQ(fresh.events().size(), 1u);
    }
}

TEST_F(ModeSelectTest, APromotionWeekHasNothingToStartOrTryAndTheCatalogueEntryFollowsItsSwitch) {
    game::BannerData promotion;
    promotion.week = "Promo";
    game::BannerAds::weekBanners = {promotion};
    StoredSettings::SetInt("current-week-unlock", 1000);
    open();
    EXPECT_TRUE(GameObject::FindByPath(kEntries)->activeSelf());
    press("Canvas/SafeArea/StoryButton");
    level().currentWeek = level().GetMaxWeekLocal() + 1;
    screen->OnClickStartStoryMode();
    // Neither handler may act on a promotion week, and the empty call list shows that the try is
    // refused before any ad is asked for.
    screen->OnClickTryWeekWithAds();
    EXPECT_FALSE(screen->isStarted);
    EXPECT_TRUE(ui->ads->calls.empty());
    // The week panel lies over the screen's own buttons, so it is closed before the home button is
    // pressed.
    press(std::string(W) + "/CloseButton");
    press("Canvas/SafeArea/HomeButton");
    EXPECT_EQ(loads(), (std::vector<std::string>{"Home"}));

    ui.reset();
    ui = std::make_unique<menus_test::MenuFixture>();
    // Comes after the fixture is built, because its constructor resets the game constants, and
    // before the scene is loaded. open() would build another fixture and lose the value, so its
    // steps are written out here.
    game::GameConstants::ShowCharacterSelection = 0;
    engine::SceneManager::LoadScene("ModeSelect");
    ui->step(2);
    EXPECT_FALSE(GameObject::FindByPath(kEntries)->activeSelf());
}

TEST_F(ModeSelectTest, TheCatalogueEntryOpensThePanelOverAClearMiddle) {
    open();
    press(std::string(kEntries) + "/Characters");
    EXPECT_TRUE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Frame")->activeSelf());
    EXPECT_TRUE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Player")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath(kEntries)->activeSelf());
    // The previews are world sprites under every canvas: nothing of the screen's own may cover the band they use.
    ui->step();
    const engine::Rect screen = GameObject::FindByPath("Canvas")->GetComponent<engine::RectTransform>()->screenRect();
    // Finds out which way screen y runs by comparing the top backdrop with the bottom one, so the
    // band below is right either way.
    const bool yUp = GameObject::FindByPath("Canvas/SafeArea/BackTop")->GetComponent<engine::RectTransform>()->screenRect().y >
                     GameObject::FindByPath("Canvas/SafeArea/BackBottom")->GetComponent<engine::RectTransform>()->screenRect().y;
    const float unit = screen.height / 1920.0f;
    // The band is 780 of 1920 units high. Counted from the bottom it runs from 900 to 1680, and
    // counted from the top from 240 to 1020, which is the same strip since 1920 - 1680 = 240. On a
    // 960 px high screen a unit is 0.5 px and the band 390 px.
    const engine::Rect band{screen.x, screen.y + (yUp ? 900.0f : 240.0f) * unit, screen.width, 780.0f * unit};
    for (const auto* image : GameObject::FindByPath("Canvas")->GetComponentsInChildren<engine::Image>()) {
        // A fully transparent image may lie over the band, since it hides nothing.
        if (image->color.a > 0) {
            EXPECT_FALSE(image->rectTransform()->screenRect().overlaps(band)) << image->gameObject()->path();
        }
    }
    press("SelectionPanel/Canvas/SafeArea/Player/Bottom/CloseButton");
    EXPECT_FALSE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Frame")->activeSelf());
    EXPECT_TRUE(GameObject::FindByPath(kEntries)->activeSelf());
}

// Two faults of the first version: the catalogue's entry buttons, on a canvas above the week
// panel's, took presses through the open panel; and toasts stood under the open catalogue.
TEST_F(ModeSelectTest, TheWeekPanelCoversTheCatalogueEntriesAndToastsStandOverTheCatalogue) {
    open();
    press("Canvas/SafeArea/StoryButton");
    // The entry is pressed while the week panel is open. The press must not reach it, so the
    // catalogue's frame stays hidden; the same press works once the panel is closed.
    press(std::string(kEntries) + "/Characters");
    EXPECT_FALSE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Frame")->activeSelf()) << "pressed through the panel";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    press(std::string(W) + "/CloseButton");

    press(std::string(kEntries) + "/Characters");
    ASSERT_TRUE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Player")->activeSelf());
    game::ToastManager::Instance()->showToast("No ads or internet avaiable now! Please try later!", false, nullptr);
    ui->step(5);
    // Climbs from the object to the nearest canvas and gives its sorting order. Without any canvas
    // it gives -1000, so a toast outside every canvas fails the comparison instead of slipping
    // through.
    auto order = [](const GameObject* object) {
        for (; object; object = object->parent())
            if (auto* canvas = object->GetComponent<engine::Canvas>()) return canvas->sortingOrder;
        return -1000;
    };
    const GameObject* catalogue = GameObject::FindByPath("SelectionPanel/Canvas");
    bool seen = false;
    for (const auto& toast : game::ToastManager::Instance()->pool.active()) {
        if (!toast || !toast->activeSelf()) continue;
        seen = true;
        EXPECT_GT(order(toast.get()), order(catalogue)) << "the toast is drawn under the catalogue";
    }
    // Without this the loop could pass by finding no toast on screen to compare.
    EXPECT_TRUE(seen);
}

// Every button of the screen, the stage cells made at run time included, sounds when pressed.
TEST_F(ModeSelectTest, EveryButtonSounds) {
    open();
    press(std::string(kEntries) + "/Characters");
    press("SelectionPanel/Canvas/SafeArea/Frame/Tabs/StageTab");
    // The stage cells are made after the tab opens, so the frames have to pass before the buttons
    // are gathered.
    ui->step(60);
    int buttons = 0;
    for (const char* root : {"Canvas", "Overlay", "SelectionPanel"})
        for (const auto* button : GameObject::FindByPath(root)->GetComponentsInChildren<engine::Button>(true)) {
            ++buttons;
            const GameObject* object = button->gameObject();
            EXPECT_TRUE(object->GetComponent<game::ButtonSound>() || object->GetComponent<game::ButtonController>())
                << object->path();
        }
    // Guards the loop above: if a root were nearly empty or the stage cells had not been made,
    // there would be too few buttons for the check to mean much.
    EXPECT_GT(buttons, 60);
}

// The screens a player reaches from here, through the real buttons, saved to be looked at.
TEST_F(ModeSelectTest, TheModeSelectWithItsWeekPanelOpen) {
    open(1, engine::RenderBackendKind::Offscreen);
    EXPECT_TRUE(ui->screenshot("mode-select.png"));
    press("Canvas/SafeArea/StoryButton");
    EXPECT_TRUE(shown("Unlocked"));
    EXPECT_TRUE(ui->screenshot("mode-select-week-unlocked.png"));
    press(std::string(W) + "/NextArrow");
    EXPECT_TRUE(shown("Locked"));
    EXPECT_TRUE(ui->screenshot("mode-select-week-locked.png"));
    press(std::string(W) + "/CloseButton");
    press(std::string(kEntries) + "/Characters");
    const std::string tabs = "SelectionPanel/Canvas/SafeArea/Frame/Tabs/";
    // Each word names both the tab's button, with "Tab" added, and the panel it opens, so the two
    // must keep matching names in the scene.
    for (const char* tab : {"Player", "Opponent", "Companion", "Stage", "Notes"}) {
        press(tabs + tab + "Tab");
        ui->step(70);  // the preview has loaded, the stage cells are in
        auto* catalogue = GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/" + std::string(tab))->GetComponent<game::CharacterSelect>();
        ASSERT_TRUE(catalogue->gameObject()->activeSelf()) << tab;
        if (std::string(tab) == "Stage") {  // a stage shows once a cell is picked
            // Presses the third cell by its own path, asked for at run time because the cells are
            // not part of the scene file.
            press(catalogue->cellContainer->child(2)->path());
            ui->step(40);
        }
        EXPECT_TRUE(ui->screenshot("mode-select-catalogue-" + std::string(tab) + ".png"));
    }
    // The loop ends on Notes, so its panel is the open one and its close button the one in reach.
    // Closing it brings back the entries, among them Weapons.
    press("SelectionPanel/Canvas/SafeArea/Notes/Bottom/CloseButton");
    press(std::string(kEntries) + "/Weapons");
    EXPECT_TRUE(GameObject::FindByPath("SelectionPanel/Canvas/SafeArea/Weapons")->activeSelf());
    EXPECT_TRUE(ui->screenshot("mode-select-weapons.png"));
}

}  // namespace
