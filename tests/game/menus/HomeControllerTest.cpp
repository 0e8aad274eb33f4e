/*
 * Opens the home screen, presses its play button and checks which scene follows and when. The
 * scenes "Game" and "ModeSelect" are recorded in `loads` instead of being played. Each visit
 * raises the stored play count, and the count decides the target: 1 leads to "Game", a higher one
 * to "ModeSelect". Time passes only through steps, so a test places its checks before or after the
 * one second wait by counting frames.
 */
#include "game/menus/HomeController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SoundLog.h"
#include "LogCapture.h"
#include "MenuAdsFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayStats.h"
#include "game/ui/AlphaLoading.h"

using engine::GameObject;
using game::PlayStats;

namespace {

class HomeControllerTest : public ::testing::Test, public menu_ads_test::MenuAdsFixture {
protected:
    void SetUp() override { recordScenes({"Game", "ModeSelect"}); }
    // The home screen, once the overlay that brought the player here has gone.
    void openHome() {
        loadScene("Home");
        seconds(0.6);
    }
    // Presses the play button and lets `seconds` pass, noting the effects heard each frame.
    void pressPlay(double wait) {
        input().press("HomeCanvas/PlayButton");
        // Seconds become frames at 60 a second, rounded to the nearest: 0.95 gives 57 and 1.1
        // gives 66. Sounds are collected after every step, so each effect is noted with its frame.
        for (int frame = 0, frames = int(wait * 60 + 0.5); frame < frames; ++frame) {
            step();
            sounds.collect(frame);
        }
    }
    testing_support::SoundLog sounds;
    testing_support::LogCapture log;
};

TEST_F(HomeControllerTest, AFreshInstallsFirstVisitCountsOneAndThePlayButtonLeadsIntoASongAfterASecond) {
    openHome();
    EXPECT_EQ(PlayStats::GetGamePlayCount(), 1);
    EXPECT_TRUE(log.contains(std::string("Quality setting ") + game::HomeController::kQualityLevelName));
    ASSERT_NE(game::AudioManager2::Instance()->GetBgmClip(), nullptr);
    EXPECT_NE(game::AudioManager2::Instance()->GetBgmClip()->name().find("zandoMenu"), std::string::npos);

    pressPlay(0.95);
    EXPECT_TRUE(loads.empty()) << "nothing loads before the second has passed";
    ASSERT_NE(game::AlphaLoading::Current(), nullptr) << "the overlay covers the wait";
    // 57 frames have passed since the press; these 8 make 65, just beyond the second.
    step(8);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
    EXPECT_EQ(sounds.framesOf("confirmMenu").size(), 1u);
}

TEST_F(HomeControllerTest, EveryVisitRaisesTheCounterSoThePlayButtonThenLeadsToTheModeSelect) {
    openHome();
    openHome();
    EXPECT_EQ(PlayStats::GetGamePlayCount(), 2) << "twice within one run";
    pressPlay(1.1);
    EXPECT_EQ(loads, std::vector<std::string>{"ModeSelect"});
}

TEST_F(HomeControllerTest, AVisitAtTheLargestCountLeavesItThereAndStillLeadsToTheModeSelect) {
    // One more visit would overflow the counter, so it has to stay at its limit; a wrapped,
    // negative count would no longer be above 1.
    PlayStats::SetGamePlayCount(std::numeric_limits<int32_t>::max());
    openHome();
    EXPECT_EQ(PlayStats::GetGamePlayCount(), std::numeric_limits<int32_t>::max());
    pressPlay(1.1);
    EXPECT_EQ(loads, std::vector<std::string>{"ModeSelect"});
}

TEST_F(HomeControllerTest, TheCounterIsReadAfterTheWait) {
    openHome();
    openHome();
    input().press("HomeCanvas/PlayButton");
    step(10);
    // The count was 2 at the press, which would lead to "ModeSelect". Lowering it during the wait
    // and still reaching "Game" shows that it is read at the end.
    PlayStats::SetGamePlayCount(1);
    step(60);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(HomeControllerTest, TwoPressesPlayTheEffectTwiceAndChangeTheSceneOnce) {
    openHome();
    // The overlay the first press brings up takes the later taps: the second press is a
    // second call landing within the second, as from a tap in the same frame.
    auto* home = GameObject::FindByPath("Home")->GetComponent<game::HomeController>();
    // 150 frames are two and a half seconds, so the wait of the second call, begun at frame 12, is
    // over as well and a second load would show up.
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 0 || frame == 12) home->EnterGame();
        step();
        sounds.collect(frame);
    }
    EXPECT_EQ(sounds.framesOf("confirmMenu").size(), 2u);
    EXPECT_EQ(loads, std::vector<std::string>{"Game"});
}

TEST_F(HomeControllerTest, TheForcedUpdateCheckIsAddedAndStaysIdleWithTheBackendSwitchOff) {
    ASSERT_EQ(game::GameConstants::CallBackend, 0);
    openHome();
    GameObject* check = GameObject::FindByPath("FrcUpdt");
    ASSERT_NE(check, nullptr);
    // The exact type is compared only if a component is registered under this name. Otherwise the
    // test asks no more than that the object exists.
    if (const engine::ComponentType* type = engine::ComponentRegistry::find("FrcUpdt")) {
        ASSERT_EQ(check->componentCount(), 1u);
        EXPECT_EQ(&check->component(0)->type(), type);
    }
    step(30);
    EXPECT_FALSE(log.contains("Force update"));
    EXPECT_EQ(check->childCount(), 0u) << "no notice is shown";
}

}  // namespace
