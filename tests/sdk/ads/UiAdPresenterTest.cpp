/*
 * Runs house ads through the real user interface, drawn offscreen, and reads back what the overlay
 * and the banner strip contain. The network shows its ads on a display, and the display passes
 * them to the presenter, which builds the game objects. Each test loads an ad, shows it, runs
 * frames, and then looks up texts, sizes and active states by object path. Nothing has to be
 * watched by eye, though a test can save a picture on request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "engine/app/EngineComponents.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/UiAdPresenter.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::ads;

namespace {

// House ads drawn offscreen on a 540 x 960 phone screen, as the window shows them.
class UiAdPresenterTest : public ::testing::Test {
protected:
    UiAdPresenterTest() {
        engine::registerEngineComponents();
        engine::RenderOptions options;
        options.backend = engine::RenderBackendKind::Offscreen;
        std::string error;
        // A constructor can't use the ASSERT macros, since they return from the function, so a
        // failed installation is recorded with its error text and the set-up goes on.
        EXPECT_TRUE(engine::installDisplay(rig.test.engine(), options, error)) << error;
        display = std::make_shared<HouseAdDisplay>();
        presenter = std::make_shared<UiAdPresenter>(display);
        // The presenter needs the display to be built, so the link back is made in a second step.
        display->setPresenter(presenter);
        PrimaryAdSettings s;
        s.initSeconds = 0;
        // With no start-up or load time, a single step is enough before a show. The show times
        // stay real, as the tests follow the countdown and the early close.
        s.banner.loadSeconds = s.rewarded.loadSeconds = s.interstitial.loadSeconds = 0;
        s.interstitial.showSeconds = 2;
        s.rewarded.showSeconds = 5;
        network = std::make_shared<HousePrimaryAds>(s, display);
        sdk::Services::install(display);
        sdk::Services::install(network);
        rig.step();
    }
    // Gives an empty string when the overlay, the object or its text is absent, so a wrong path
    // fails the comparison instead of crashing the test.
    std::string text(const char* path) {
        auto* object = presenter->overlay() ? presenter->overlay()->Find(path) : nullptr;
        auto* t = object ? object->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
    // Saves this frame to the folder named by IVORAK_SCREENSHOT_DIR, when set, to look at.
    void screenshot(const char* name) {
        const char* dir = std::getenv("IVORAK_SCREENSHOT_DIR");
        // Without a folder no extra frame is run.
        if (!dir || !*dir) return;
        auto* render = rig.test.engine().module<engine::RenderModule>();
        // The capture is booked for the coming frame, and the step then draws it. A test that
        // saves a picture is thus one frame further on, so the frame counts around it need some
        // slack.
        render->captureScreenshot(std::filesystem::path(dir) / name, rig.frame() + 1);
        rig.step();
        EXPECT_TRUE(render->screenshotSaved());
    }

    sdk_testing::SdkTestRig rig;
    std::shared_ptr<HouseAdDisplay> display;
    std::shared_ptr<UiAdPresenter> presenter;
    std::shared_ptr<HousePrimaryAds> network;
};

TEST_F(UiAdPresenterTest, AnInterstitialCoversTheScreenCountsDownAndGoesAwayByItself) {
    auto ad = network->createInterstitial("house-pub/1000000002");
    std::atomic<int> closed{0};
    ad->onAdClosed += [&] { ++closed; };
    ad->load();
    rig.step();
    ad->show();
    ASSERT_NE(presenter->overlay(), nullptr);
    EXPECT_TRUE(presenter->overlay()->activeSelf());
    EXPECT_EQ(text("Card/Title"), "Interstitial");
    EXPECT_EQ(text("Card/Network"), "House ad from house");
    EXPECT_EQ(text("Card/Countdown"), "2");
    // Ninety frames are 1.5 s, which leaves 0.5 s of the two seconds; the countdown shows it
    // rounded up, as 1.
    rig.frames(90);
    EXPECT_EQ(text("Card/Countdown"), "1");
    screenshot("house-interstitial.png");
    // 130 frames in total, or 131 with a picture, are past the 120 of a two second ad.
    rig.frames(40);
    EXPECT_FALSE(presenter->overlay()->activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(UiAdPresenterTest, TheCloseButtonEndsARewardedAdEarlyWithoutTheReward) {
    auto ad = network->createRewardedAd("house-pub/1000000003");
    std::mutex mutex;
    std::vector<std::string> told;
    ad->onUserEarnedReward += [&](const Reward&) { std::lock_guard l(mutex); told.push_back("earned"); };
    ad->onAdClosed += [&] { std::lock_guard l(mutex); told.push_back("closed"); };
    ad->load();
    rig.step();
    ad->show();
    rig.frames(60);
    EXPECT_EQ(text("Card/Title"), "Rewarded ad");
    screenshot("house-rewarded.png");
    // Presses the button by its object path through the scripted input, so the close takes the
    // same way as a player's press.
    engine::InputState::get().script().press("HouseAdOverlay/Close");
    // About 65 of the ad's 300 frames have passed by then, so the overlay can only have gone
    // because of the press.
    rig.frames(4);
    EXPECT_FALSE(presenter->overlay()->activeSelf());
    std::lock_guard l(mutex);
    EXPECT_EQ(told, std::vector<std::string>{"closed"});
}

TEST_F(UiAdPresenterTest, TheBannerIsAStripAtTheBottomAsHighAsTheBanner) {
    auto banner = network->createBanner("house-pub/1000000001", network->fullWidthAdaptiveBannerSize(), AdPosition::Bottom);
    banner->loadAd();
    // Called before any frame has run, so the banner is asked to show while its load is still
    // open.
    banner->show();
    rig.frames(3);
    ASSERT_NE(presenter->banner(), nullptr);
    auto* strip = presenter->banner()->Find("Strip")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(banner->getWidthInPixels(), 540) << "the full width of the screen";
    EXPECT_FLOAT_EQ(strip->rect().height, float(banner->getHeightInPixels()));
    // Our own promotion fills it, not a line naming the network.
    auto* promotion = presenter->banner()->Find("Strip/Promotion")->GetComponent<engine::Image>();
    ASSERT_TRUE(promotion->sprite) << "the drawn house promotion";
    // This is the artwork's own width, twice the 540 of the screen. The next check is about the
    // rectangle it is drawn in, which must fill the strip's height.
    EXPECT_EQ(promotion->sprite->texture->width(), 1080);
    EXPECT_EQ(promotion->GetComponent<engine::RectTransform>()->rect().height, strip->rect().height);
    for (auto* text : presenter->banner()->GetComponentsInChildren<engine::Text>(true))
        EXPECT_EQ(text->text.find("House banner"), std::string::npos) << text->text;
    screenshot("house-banner.png");
    banner->hide();
    rig.step();
    // Hiding keeps the banner's object and only deactivates it, so it can still be looked at here.
    EXPECT_FALSE(presenter->banner()->activeSelf());
}

}  // namespace
