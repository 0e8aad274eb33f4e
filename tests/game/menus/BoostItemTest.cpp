/*
 * Checks the boost buttons that a player pays for with a rewarded ad, from the press to the rates
 * the next song reads. The bought boosts live as flags on the level controller, while the screen's
 * marks only mirror them, so the tests rebuild the screen to show that a mark comes from the
 * model. SetUp loads the level first, then the ads, then the screen that needs both. The last test
 * buys a boost on the real mode selection screen.
 */
#include "game/menus/BoostItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/online/AdsManager.h"
#include "game/play/LevelController.h"

using engine::GameObject;
using game::BoostItem;
using game::LevelController;

namespace {

// A menu screen carrying the boost bar, over a level model that holds the built-in songs.
constexpr const char* kLevel = R"json({"objects": [
  {"name": "LevelController", "components": [{"type": "LevelController", "songData": "Data/SongData"}]}]})json";
// The helpers find the buttons by path, so the names Canvas and BoostBar here have to match the
// paths they build.
constexpr const char* kScreen = R"json({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                                          "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
   "children": [{"name": "BoostBar", "prefab": "menus/BoostBar"}]}]})json";

class BoostItemTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override {
        load(kLevel);
        // A step passes before Instance is read, so that the loaded controller has had a frame to
        // set itself up.
        step();
        level = LevelController::Instance.get();
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->listLevel.empty());
        startAds();
        openScreen();
    }
    void openScreen() {
        // The old canvas is destroyed at once, not at the end of a frame, so that Canvas/... paths
        // cannot find the old screen beside the new one.
        if (GameObject* old = GameObject::FindByPath("Canvas")) GameObject::DestroyImmediate(old);
        load(kScreen);
        step();
    }
    GameObject* button(const std::string& kind) { return GameObject::FindByPath("Canvas/BoostBar/" + kind); }
    bool markShown(const std::string& kind) { return button(kind)->Find("ActiveMark")->activeSelf(); }
    std::string rateText(const std::string& kind) { return button(kind)->Find("Rate")->GetComponent<engine::Text>()->text; }
    // The player presses the button and the ad plays out.
    void buy(const std::string& kind) {
        input().press("Canvas/BoostBar/" + kind);
        play();
        // Gives the reward time to arrive before the test reads flags, marks or events.
        seconds(1.5);
    }

    LevelController* level = nullptr;
    testing_support::LogCapture log;
};

TEST_F(BoostItemTest, EachButtonShowsItsRateAndNoMarkBeforeAPurchase) {
    EXPECT_EQ(rateText("Health"), "x2");
    EXPECT_EQ(rateText("SpeedDown"), "x0.8");
    EXPECT_EQ(rateText("SpeedUp"), "x2");
    for (const char* kind : {"Health", "SpeedDown", "SpeedUp"}) EXPECT_FALSE(markShown(kind)) << kind;
}

TEST_F(BoostItemTest, PaidAdsSwitchOnTheBoostsThatTheNextSongPlaysWith) {
    // The rates multiply: SpeedDown at 0.8 and SpeedUp at 2 together give 1.6. A rate with no
    // boost bought stays 1.
    struct Case {
        std::vector<const char*> bought;
        float healthRate;
        float speedRate;
    } cases[] = {
        {{"SpeedDown", "SpeedUp"}, 1.0f, 1.6f},
        {{"Health", "SpeedUp"}, 2.0f, 2.0f},
        {{"Health"}, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought.front());
        // The boosts of the previous case would multiply into this one, so the model is cleared
        // before the screen is built again.
        level->ResetBoostEffect();
        openScreen();
        for (const char* kind : c.bought) buy(kind);
        EXPECT_FLOAT_EQ(level->GetBoostHealthRate(), c.healthRate);
        EXPECT_FLOAT_EQ(level->GetBoostSpeedRate(), c.speedRate);
        // The screen was not reopened after the purchase, so the mark has to switch on in place.
        for (const char* kind : c.bought) EXPECT_TRUE(markShown(kind)) << kind;
    }
}

TEST_F(BoostItemTest, BuyingTwiceSendsTheEventTwiceAndChangesNothingElse) {
    level->levelIndex = 3;
    // The event carries the id of the song at levelIndex, so index 3 must give the fourth song and
    // not the first.
    const std::string event = "design BoostItem:SpeedDown:" + level->listLevel[3]->id;
    buy("SpeedDown");
    buy("SpeedDown");
    EXPECT_EQ(designEvents("BoostItem:"), (std::vector<std::string>{event, event}));
    // The boost is a flag and not a count: the second purchase is paid and reported but leaves the
    // same state.
    EXPECT_TRUE(level->isBoostSpeedDown);
    EXPECT_FALSE(level->isBoostHealth);
    EXPECT_FALSE(level->isBoostSpeedUp);
    EXPECT_TRUE(markShown("SpeedDown"));
}

TEST_F(BoostItemTest, BeforeAnySongTheEventNamesTheFirstSongOfTheList) {
    // levelIndex is left as SetUp found it, so the id has to fall back to the front of the list.
    buy("Health");
    EXPECT_EQ(designEvents("BoostItem:"),
              std::vector<std::string>{"design BoostItem:Health:" + level->listLevel.front()->id});
}

TEST_F(BoostItemTest, AMarkFollowsTheBoostAcrossScreensFailedAdsAndTheEndOfASong) {
    buy("SpeedUp");
    openScreen();
    EXPECT_TRUE(markShown("SpeedUp")) << "a boost bought and not yet played shows at once";
    EXPECT_FALSE(markShown("Health"));

    // The failure applies to one ad, which is why it is asked for again before the Health
    // purchase.
    failNextRewarded();
    buy("SpeedUp");
    EXPECT_TRUE(markShown("SpeedUp")) << "a failed second ad keeps the boost and its mark";
    EXPECT_TRUE(level->isBoostSpeedUp);
    failNextRewarded();
    buy("Health");
    EXPECT_FALSE(markShown("Health"));
    EXPECT_FALSE(level->isBoostHealth);
    // Three ads were started and one paid out, so a failed ad must not send the event.
    EXPECT_EQ(designEvents("BoostItem:").size(), 1u);

    level->ResetBoostEffect();  // the song was played
    openScreen();
    for (const char* kind : {"Health", "SpeedDown", "SpeedUp"}) EXPECT_FALSE(markShown(kind)) << kind;
}

TEST_F(BoostItemTest, ABoostItemWithoutAButtonSaysWhereItIs) {
    GameObject* canvas = GameObject::FindByPath("Canvas");
    GameObject* bare = GameObject::Create("BareBoost", canvas);
    // The object has no Button beside the BoostItem, and the logged error has to carry its full
    // scene path so that it can be found.
    bare->AddComponent<BoostItem>();
    step(2);
    EXPECT_TRUE(log.contains("Canvas/BareBoost", engine::LogLevel::Error));
}

}  // namespace

TEST_F(BoostItemTest, TheModeSelectScreenSellsABoostByPath) {
    // Loading a scene clears the old one, so the ads manager is marked to survive and can still
    // serve the ad on the new screen.
    engine::GameObject::DontDestroyOnLoad(game::AdsManager::Instance->gameObject());
    engine::SceneManager::LoadScene("ModeSelect");
    seconds(1);
    const std::string bar = "Canvas/SafeArea/Boosts/BoostBar/";
    input().press(bar + "SpeedUp");
    play();
    seconds(1.5);
    // Read again from Instance, because the controller that SetUp stored may have gone with its
    // scene.
    LevelController* model = LevelController::Instance.get();
    EXPECT_TRUE(model->isBoostSpeedUp);
    EXPECT_FALSE(model->isBoostHealth || model->isBoostSpeedDown);
    EXPECT_TRUE(GameObject::FindByPath(bar + "SpeedUp/ActiveMark")->activeSelf());
    EXPECT_FALSE(GameObject::FindByPath(bar + "Health/ActiveMark")->activeSelf());
}
