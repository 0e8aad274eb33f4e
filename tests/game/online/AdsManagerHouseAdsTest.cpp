/*
 * Runs the ads manager over the house ad networks with offscreen drawing, and follows rewarded
 * ads, an interstitial and the loading overlay from request to close. The constructor installs the
 * renderer, the display, both networks and analytics before it creates the manager that uses them.
 * Overlay hooks and caller actions append words to one string, so a single comparison checks what
 * ran and in which order. Time passes in rig frames, 60 to the second, and the frame counts in the
 * tests are chosen around the ad lengths set in the constructor.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameConstants.h"
#include "game/online/AdsManager.h"
#include "game/online/BannerArea.h"
#include "game/ui/AlphaLoading.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/HouseSecondaryAds.h"
#include "sdk/ads/UiAdPresenter.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "tests/sdk/SdkTestRig.h"

using game::AdsManager;
using namespace sdk::ads;

namespace {

// The ads manager over the house ads the game ships with, drawn offscreen on the phone screen:
// what a player sees, down to the countdown and the close button.
class AdsManagerHouseAdsTest : public ::testing::Test {
protected:
    AdsManagerHouseAdsTest() {
        engine::registerEngineComponents();
        engine::RenderOptions options;
        options.backend = engine::RenderBackendKind::Offscreen;
        std::string error;
        EXPECT_TRUE(engine::installDisplay(rig.test.engine(), options, error)) << error;
        display = std::make_shared<HouseAdDisplay>();
        display->setPresenter(std::make_shared<UiAdPresenter>(display));

        PrimaryAdSettings primary;
        // No set-up time and 0.2 s per load mean that the 60 frames at the end of the constructor
        // are enough to have the ads ready.
        primary.initSeconds = 0;
        for (auto* kind : {&primary.banner, &primary.interstitial, &primary.rewarded, &primary.rewardedInterstitial})
            kind->loadSeconds = 0.2;
        primary.interstitial.showSeconds = 2;
        primary.rewarded.showSeconds = 3;
        SecondaryAdSettings secondary;  // the second network has nothing to give here
        secondary.initSeconds = 0;
        // With fill off for the default and the rewarded placement, the ads in these tests come
        // from the first network.
        secondary.defaultPlacement.fill = secondary.rewardedVideo.fill = false;
        // The services go in before the manager component is added, so it finds them when it
        // starts.
        sdk::Services::install(display);
        sdk::Services::install(std::make_shared<HousePrimaryAds>(primary, display));
        sdk::Services::install(std::make_shared<HouseSecondaryAds>(secondary, display));
        sdk::Services::install(std::make_shared<sdk::analytics::ScriptedAnalytics>());

        engine::Application::configure(engine::Application::persistentDataPath(),
                                       engine::Application::streamingAssetsPath(), false);
        game::GameConstants::ResetToDefaults();
        // The hooks are static and capture this fixture, so the destructor has to clear them;
        // otherwise a later test would call into a destroyed object.
        AdsManager::loadingOverlay = {[this] { seen += "StartLoading "; }, [this] { seen += "EndLoading "; }};
        auto* object = engine::GameObject::Create("Ads");
        ads = object->AddComponent<AdsManager>();
        rig.frames(60);  // set up, everything loaded, 1 s of real time
    }
    ~AdsManagerHouseAdsTest() override {
        AdsManager::loadingOverlay = {};
        game::BannerArea::bannerRatio = 0;
    }

    // Saves this frame to the folder named by IVORAK_SCREENSHOT_DIR, when set, to look at.
    void screenshot(const char* name) {
        const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        auto* render = rig.test.engine().module<engine::RenderModule>();
        // The capture is booked for the coming frame, so one step must run before the saved state
        // can be checked.
        render->captureScreenshot(std::filesystem::path(dir) / name, rig.frame() + 1);
        rig.step();
        EXPECT_TRUE(render->screenshotSaved());
    }
    bool bannerOnScreen() const { return ads->bannerView && ads->bannerView->isOnScreen(); }

    sdk_testing::SdkTestRig rig;
    std::shared_ptr<HouseAdDisplay> display;
    AdsManager* ads = nullptr;
    std::string seen;
};

TEST_F(AdsManagerHouseAdsTest, ARewardedAdWatchedToTheEndPaysOnce) {
    ASSERT_TRUE(bannerOnScreen());
    ads->ShowRewardedAd([&] { seen += "success "; }, [&] { seen += "fail "; }, [&] { seen += "skip "; }, true);
    rig.frames(60);
    ASSERT_TRUE(display->isShowingFullScreen());
    EXPECT_FALSE(bannerOnScreen());
    screenshot("ads-rewarded.png");
    // 60 frames before and 150 now make 3.5 s, past the 3 s a rewarded ad is shown. At the earlier
    // check, after 1 s, it was still up.
    rig.frames(150);  // the countdown runs out
    EXPECT_FALSE(display->isShowingFullScreen());
    EXPECT_EQ(seen, "StartLoading success EndLoading ");
    EXPECT_TRUE(bannerOnScreen());
    screenshot("ads-after-reward.png");
}

TEST_F(AdsManagerHouseAdsTest, ARewardedAdClosedEarlyIsASkip) {
    ads->ShowRewardedAd([&] { seen += "success "; }, [&] { seen += "fail "; }, [&] { seen += "skip "; }, true);
    rig.frames(30);
    ASSERT_TRUE(display->isShowingFullScreen());
    // Closed after about half a second of a 3 s ad, before the reward is earned, so the caller
    // gets the skip action.
    display->pressClose();
    rig.frames(30);
    EXPECT_EQ(seen, "StartLoading skip EndLoading ");
    EXPECT_TRUE(bannerOnScreen());
    EXPECT_EQ(ads->lastRewardTime, 0.0f);
    // A fresh rewarded ad is on its way for the next request.
    rig.frames(30);
    ASSERT_NE(ads->rewardedAd(), nullptr);
    EXPECT_TRUE(ads->rewardedAd()->isLoaded());
}

TEST_F(AdsManagerHouseAdsTest, AnInterstitialBetweenScenesLoadsTheNextSceneOnItsClose) {
    rig.test.writeContent("scenes/AdsNext.scene", R"({"objects": [{"name": "Next screen"}]})");
    // The reference can tell whether the object is still there after the scene change, which the
    // raw `ads` pointer cannot.
    engine::Ref<engine::GameObject> manager(ads->gameObject());
    rig.frames(5 * 60);  // past the first 5 s of the run
    ads->ShowAdsAndLoading(
        true, [&](bool shown) { seen += shown ? "cb(true) " : "cb(false) "; },
        [&] {
            seen += "cbClose ";
            // Loading from the close action puts the scene change after the overlay has ended, as
            // the expected order "EndLoading cbClose" shows.
            engine::SceneManager::LoadScene("AdsNext");
        });
    rig.frames(30);
    ASSERT_TRUE(display->isShowingFullScreen());
    screenshot("ads-interstitial.png");
    // 30 and 120 frames make 2.5 s, which covers the 2 s interstitial, its close and the scene
    // load.
    rig.frames(120);
    EXPECT_EQ(seen, "StartLoading cb(true) EndLoading cbClose ");
    EXPECT_NE(engine::GameObject::FindByName("Next screen"), nullptr);
    EXPECT_TRUE(manager) << "the ads manager lives across scenes";
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_TRUE(bannerOnScreen());
}

TEST_F(AdsManagerHouseAdsTest, TheGamesLoadingOverlayCoversTheAdAndGoesWithTheReward) {
    // Without hooks the manager falls back on the game's own AlphaLoading overlay. That is why
    // `seen` holds just "success " later, with no overlay words.
    AdsManager::loadingOverlay = {};
    ASSERT_EQ(game::AlphaLoading::Current(), nullptr);
    // The fail and skip actions are null, which a request may leave out.
    ads->ShowRewardedAd([&] { seen += "success "; }, nullptr, nullptr, true);
    rig.frames(60);
    ASSERT_TRUE(display->isShowingFullScreen());
    EXPECT_NE(game::AlphaLoading::Current(), nullptr) << "the overlay stands behind the ad";
    rig.frames(150);
    EXPECT_EQ(seen, "success ");
    rig.frames(90);  // its fade out, then it removes itself
    EXPECT_EQ(game::AlphaLoading::Current(), nullptr);
}

}  // namespace
