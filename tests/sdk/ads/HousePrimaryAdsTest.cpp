/*
 * Runs the house ads from load to close against a presenter that records what it is told to draw.
 * A test calls start() with its settings, creates an ad from the network, attaches handlers and
 * loads it; stepping the rig's frames then runs the load time and the countdown. Handlers write
 * short texts into a shared list, so comparing that list checks which events came and in what
 * order. The presenter's state shows separately what is on screen.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/HousePrimaryAds.h"
#include "sdk/ads/RecordingAdPresenter.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::ads;

namespace {

// Collects event texts under a lock, so handlers may report from any thread while the test reads.
struct Told {
    std::mutex mutex;
    std::vector<std::string> events;
    void operator()(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
    // Returns a copy, so the caller can compare it after the lock is released.
    std::vector<std::string> list() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class HousePrimaryAdsTest : public ::testing::Test {
protected:
    // Must run before a test uses the network or the display, which are null until then. The
    // settings are copied in, so changes belong before this call; the kept copy later supplies the
    // ad unit ids.
    void start(PrimaryAdSettings s) {
        settings = s;
        display = std::make_shared<HouseAdDisplay>(presenter);
        network = std::make_shared<HousePrimaryAds>(settings, display);
        sdk::Services::install(display);
        sdk::Services::install(network);
    }
    // Short times that come out in whole frames: a load takes 30 frames at 60 a second, and the
    // countdowns of 3, 4 and 2 s take 180, 240 and 120.
    static PrimaryAdSettings quick() {
        PrimaryAdSettings s;
        s.initSeconds = 0;
        // The list holds pointers because a list of the objects themselves would change copies.
        for (auto* b : {&s.banner, &s.interstitial, &s.rewarded, &s.rewardedInterstitial}) b->loadSeconds = 0.5;
        s.interstitial.showSeconds = 3;
        s.rewarded.showSeconds = 4;
        s.rewardedInterstitial.showSeconds = 2;
        return s;
    }
    // The handlers keep a reference to the list passed in, so it must outlive the ad's last event.
    std::shared_ptr<RewardedAd> loadedRewarded(Told& told) {
        auto ad = network->createRewardedAd(settings.rewardedAdUnitId);
        ad->onUserEarnedReward += [&](const Reward&) { told("earned"); };
        ad->onAdClosed += [&] { told("closed"); };
        ad->onAdFailedToShow += [&](const AdError& e) { told("failed to show: " + e.message); };
        ad->load();
        rig.frames(30, 1.0 / 60);  // 0.5 s
        // An ASSERT cannot be used in a function that returns a value, so a failed load is noted
        // here and the test goes on.
        EXPECT_TRUE(ad->isLoaded());
        return ad;
    }

    // Declared first and so destroyed last: the fixture lets go of the network and display, then
    // the rig's reset drops the references held by the services while the engine still exists.
    sdk_testing::SdkTestRig rig;
    std::shared_ptr<RecordingAdPresenter> presenter = std::make_shared<RecordingAdPresenter>();
    PrimaryAdSettings settings;
    std::shared_ptr<HouseAdDisplay> display;
    std::shared_ptr<HousePrimaryAds> network;
};

TEST_F(HousePrimaryAdsTest, AnInterstitialLoadsAfterItsLoadTimeCountsDownOnScreenAndClosesByItself) {
    start(quick());
    auto ad = network->createInterstitial(settings.interstitialAdUnitId);
    Told told;
    ad->onAdLoaded += [&] { told("loaded"); };
    ad->onAdClosed += [&] { told("closed"); };
    ad->load();
    // 29 frames fall one short of the 0.5 s load; the next frame completes it.
    rig.frames(29);
    EXPECT_FALSE(ad->isLoaded());
    rig.step();
    EXPECT_TRUE(ad->isLoaded());

    ad->show();
    ASSERT_TRUE(presenter->fullScreen);
    // The closing 3 is the interstitial's showSeconds from quick().
    EXPECT_EQ(presenter->calls.back(), "show Interstitial house 3");
    rig.frames(60);  // 1 s
    ASSERT_TRUE(presenter->fullScreen);
    EXPECT_NEAR(presenter->fullScreen->secondsLeft, 2.0, 1e-6);
    // 60 + 119 = 179 of the 180 frames in 3 s, so the ad may close in the next step and no
    // earlier.
    rig.frames(119);
    EXPECT_TRUE(presenter->fullScreen) << "still up a frame before the end";
    rig.step();
    EXPECT_FALSE(presenter->fullScreen);
    EXPECT_EQ(told.list(), (std::vector<std::string>{"loaded", "closed"}));
}

struct RewardedCase {
    const char* name;
    double closeAfter;  // seconds; past the countdown means it runs out by itself
    std::vector<std::string> told;
};

// Makes GoogleTest print the case's name in a failure instead of the bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

// Adds a parameter to the existing fixture, so these cases share its start() and helpers.
class HouseRewardedOutcomes : public HousePrimaryAdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(HouseRewardedOutcomes, ClosingBeforeTheCountdownEndsIsASkip) {
    start(quick());
    Told told;
    auto ad = loadedRewarded(told);
    ad->show();
    // 3.9 s becomes 234 frames, six short of the 240 the countdown needs. 5 s becomes 300, and the
    // ad has closed itself by then.
    int frames = int(GetParam().closeAfter * 60);
    rig.frames(std::min(frames, 300));
    // The 4 matches the rewarded showSeconds in quick(); change them together. With closeAfter at
    // 0 the button is pressed before any frame has run.
    if (GetParam().closeAfter < 4) display->pressClose();
    rig.frames(2);
    EXPECT_EQ(told.list(), GetParam().told);
    EXPECT_FALSE(display->isShowingFullScreen());
}

INSTANTIATE_TEST_SUITE_P(Rewarded, HouseRewardedOutcomes,
                         ::testing::Values(RewardedCase{"ClosedAtOnce", 0, {"closed"}},
                                           RewardedCase{"ClosedJustBeforeTheEnd", 3.9, {"closed"}},
                                           RewardedCase{"WatchedToTheEnd", 5, {"earned", "closed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two failures strike at different stages: no fill stops the load, while showFails lets the ad
// load and refuses it at show. The helper's 30 frames report the first before the second is
// triggered, which fixes the order expected below.
TEST_F(HousePrimaryAdsTest, SettingsDecideNoFillAndItsErrorAndAShowThatFails) {
    auto s = quick();
    s.interstitial.fill = false;
    s.interstitial.error = "House has nothing today";
    s.rewarded.showFails = true;
    start(s);
    Told told;
    auto interstitial = network->createInterstitial(settings.interstitialAdUnitId);
    interstitial->onAdFailedToLoad += [&](const AdError& e) { told("failed to load: " + e.message); };
    interstitial->load();
    auto rewarded = loadedRewarded(told);
    rewarded->show();
    rig.step();
    EXPECT_EQ(told.list(), (std::vector<std::string>{"failed to load: House has nothing today",
                                                     "failed to show: The house ad could not be shown"}));
    EXPECT_FALSE(presenter->fullScreen);
}

// Presentation and payment are reported within one frame of the show, while the reward waits for
// the countdown.
TEST_F(HousePrimaryAdsTest, ARewardedInterstitialIsPresentedAndPaidAtOnceThenEarnsAndIsDismissedAtTheEnd) {
    start(quick());
    Told told;
    std::shared_ptr<RewardedInterstitialAd> held;
    std::mutex mutex;
    network->loadRewardedInterstitial(settings.rewardedInterstitialAdUnitId,
                                      [&](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError>) {
                                          // Handlers are attached inside the load callback, before
                                          // the test can show the ad, so no event is missed.
                                          ad->onAdPresented += [&] { told("presented"); };
                                          ad->onAdPaid += [&](const AdValue& v) { told("paid " + std::to_string(v.valueMicros)); };
                                          ad->onAdDismissed += [&] { told("dismissed"); };
                                          std::lock_guard lock(mutex);
                                          held = ad;
                                      });
    rig.frames(30);
    ASSERT_TRUE(held);
    held->show([&](const Reward&) { told("earned"); });
    rig.step();
    EXPECT_EQ(told.list(), (std::vector<std::string>{"presented", "paid 1000"}));
    // With the step above this makes 121 frames, just past the 120 of the 2 s countdown.
    rig.frames(120);
    EXPECT_EQ(told.list(), (std::vector<std::string>{"presented", "paid 1000", "earned", "dismissed"}));
}

// Two ads may be loaded side by side; the clash comes at show.
TEST_F(HousePrimaryAdsTest, ASecondFullScreenAdWhileOneIsUpFailsToShow) {
    start(quick());
    Told told;
    auto first = loadedRewarded(told);
    auto interstitial = network->createInterstitial(settings.interstitialAdUnitId);
    interstitial->onAdFailedToShow += [&](const AdError& e) { told("interstitial: " + e.message); };
    interstitial->load();
    rig.frames(30);
    first->show();
    interstitial->show();
    rig.step();
    // A single entry also shows that the refused ad neither closed the first one nor earned its
    // reward.
    EXPECT_EQ(told.list(), std::vector<std::string>{"interstitial: Another ad is on screen"});
    EXPECT_EQ(presenter->fullScreen->title, "Rewarded ad");
}

// Show is called before load on purpose: the wish to be seen has to be remembered until the banner
// is ready.
TEST_F(HousePrimaryAdsTest, TheBannerStripShowsOnceTheBannerIsBothWantedAndLoaded) {
    start(quick());
    auto banner = network->createBanner(settings.bannerAdUnitId, network->fullWidthAdaptiveBannerSize(), AdPosition::Bottom);
    banner->show();  // wanted before it has loaded
    banner->loadAd();
    rig.frames(10);
    EXPECT_FALSE(presenter->banner);
    // 10 + 21 = 31 frames, one more than the load needs.
    rig.frames(21);
    ASSERT_TRUE(presenter->banner);
    EXPECT_EQ(presenter->calls.back(), "banner house 1080x168");
    banner->hide();
    rig.step();
    EXPECT_FALSE(presenter->banner);
    EXPECT_EQ(presenter->calls.back(), "banner hidden");
}

}  // namespace
