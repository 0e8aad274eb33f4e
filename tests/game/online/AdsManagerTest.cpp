/*
 * Drives the ads manager against two scripted ad networks under a hand-stepped clock and checks
 * what callers, screen and analytics see. Scenarios build a fresh rig, script load results before
 * start(), because start-up already asks for the first ads, then move the clock past or just short
 * of a waiting time and make a request. Callbacks, loading-screen calls and banner state land in
 * one ordered text that seen() returns, so a comparison checks order as well as content. Settings
 * such as the time scale, song count and banner ratio are static and shared with the manager, so
 * they must hold their values before the call that reads them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/core/PlayStats.h"
#include "game/online/AdsManager.h"
#include "sdk/ads/InterstitialAd.h"
#include "tests/game/online/AdsTestRig.h"

using ads_testing::AdEvent;
using ads_testing::AdFormat;
using ads_testing::AdsRig;
using ads_testing::ShowResult;
using game::AdsManager;
using game::BannerArea;
using game::GameConstants;

namespace {

// These are whole analytics lines compared for equality, so a change to the manager's event
// wording, network label or unit id has to be repeated here.
const std::string kPrimaryShown = "ad show interstitial house " + ads_testing::kInterstitialUnit;
const std::string kSecondaryShown = "ad show interstitial partner 1000001";
const std::string kNoneShown = "ad failed show interstitial house " + ads_testing::kInterstitialUnit;

// Steps the manual clock to exactly `seconds` of real time.
void advanceTo(AdsRig& t, double seconds) {
    // Steps are at most 0.25 s and the last one is cut to fit: from 0 to 4.9 that is nineteen
    // steps of 0.25 to 4.75, then one of 0.15. The 1e-9 margin ends the loop when only rounding
    // error is left. A target already passed does nothing, so the clock never goes back.
    while (engine::Time::realtimeSinceStartup() < seconds - 1e-9)
        t.rig.step(std::min(0.25, seconds - engine::Time::realtimeSinceStartup()));
}

// Callbacks of ShowAdsAndLoading that note whether the banner was on screen when they ran.
std::function<void(bool)> cbNotingBanner(AdsRig& t) {
    // The banner is looked up when the callback runs, not when it is built, which is what lets the
    // text prove the order of hiding and calling. The rig is captured by reference and must
    // outlive any request still holding the callback.
    return [&t](bool shown) {
        t.note(std::string("cb(") + (shown ? "true" : "false") + ") banner " + (t.bannerOnScreen() ? "on" : "off"));
    };
}
std::function<void()> closeNotingBanner(AdsRig& t) {
    return [&t] { t.note(std::string("cbClose banner ") + (t.bannerOnScreen() ? "on" : "off")); };
}

TEST(AdsManagerTest, SetUpStartsBothNetworksLoadsEveryPrimaryAdAndShowsTheBanner) {
    for (bool testMode : {false, true}) {
        SCOPED_TRACE(testMode ? "test mode" : "live");
        AdsRig t;
        // Set before start(), because the second network receives the mode while it is being
        // initialized.
        GameConstants::IsTestMode = testMode;
        AdsManager& ads = t.start();
        EXPECT_FLOAT_EQ(t.primary->appVolume(), 0.5f);
        EXPECT_TRUE(t.secondary->isInitialized());
        EXPECT_EQ(t.secondary->gameId(), "1000001");
        EXPECT_EQ(t.secondary->testMode(), testMode);
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial})
            EXPECT_EQ(t.primary->loadCount(format), 1) << sdk::ads::toString(format);
        EXPECT_TRUE(ads.isPrimaryInterstitialReady());
        EXPECT_TRUE(ads.IsRewardedInterstitialAdReady());
        // Fatal on failure, since the lines below dereference the banner view; the width check
        // likewise guards the division that follows.
        ASSERT_TRUE(t.bannerOnScreen());
        const auto& banner = *ads.bannerView;
        EXPECT_EQ(banner.position(), sdk::ads::AdPosition::Bottom);
        ASSERT_GT(banner.getWidthInPixels(), 0);
        EXPECT_FLOAT_EQ(BannerArea::bannerRatio, float(banner.getHeightInPixels()) / float(banner.getWidthInPixels()));
    }
}

TEST(AdsManagerTest, ALaterCopyRemovesItsObjectAndTheFirstStays) {
    AdsRig t;
    AdsManager& first = t.start();
    auto* copyObject = engine::GameObject::Create("Ads copy");
    copyObject->AddComponent<AdsManager>();
    // The Ref is taken while the copy still exists and tests false once the object is destroyed;
    // the raw pointer could not be asked that afterwards.
    engine::Ref<engine::GameObject> copy(copyObject);
    t.rig.frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdsManager::Instance.get(), &first);
    EXPECT_EQ(t.primary->loadCount(AdFormat::Interstitial), 1) << "the copy started nothing";
}

TEST(AdsManagerTest, BeforeTheFirstNetworkHasStartedInterstitialsComeFromTheSecondOrNone) {
    for (bool secondaryReady : {true, false}) {
        SCOPED_TRACE(secondaryReady ? "second network ready" : "nothing ready");
        AdsRig t;
        // Initialization takes 30 s and the request comes at 10 s. That is past the 5 s wait for
        // main requests, so the outcome depends on which network is ready and not on the gate.
        t.primary->setInitSeconds(30);
        t.secondary->setPlacementReady("", secondaryReady);
        AdsManager& ads = t.start();
        advanceTo(t, 10);
        ASSERT_FALSE(t.primary->isInitialized());
        ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
        t.rig.frames(3);
        // With no ad there is no StartLoading, yet EndLoading still follows cb(false). A request
        // refused by the gate gives cb(false) alone, so the text tells the two refusals apart.
        EXPECT_EQ(t.seen(), secondaryReady ? "StartLoading, cb(true), EndLoading, cbClose" : "cb(false), EndLoading");
        EXPECT_EQ(t.primary->loadCount(AdFormat::Interstitial), 0) << "no ad of the first network before its start";
    }
}

// --- Banner ---------------------------------------------------------------------------------

TEST(AdsManagerTest, TheBannerEndsInTheStateLastAskedFor) {
    // One row per way a banner request can end. onScreen and ratioWritten are separate because the
    // ratio reserves space for the banner and must stay 0 unless a banner was really shown.
    struct Case {
        const char* name;
        bool fills;
        bool hideWhileLoading;
        bool onScreen;
        bool ratioWritten;
    };
    for (const Case& c : {Case{"shown before it exists", true, false, true, true},
                          Case{"hidden before its load ends", true, true, false, false},
                          Case{"failed load", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        // The one-second load leaves a window in which the banner exists but has not arrived; the
        // hide after 3 frames falls inside it, and the 90 frames after that outlast it.
        t.primary->scriptLoads(AdFormat::Banner, {{c.fills, "No fill", 1.0}});
        testing_support::LogCapture log;
        AdsManager& ads = t.start(0);
        ads.showBannerView();  // before the network has started
        // The view is created by the early request itself, while the screen and the ratio stay
        // untouched until the load ends.
        ASSERT_NE(ads.bannerView, nullptr);
        EXPECT_FALSE(t.bannerOnScreen());
        EXPECT_EQ(BannerArea::bannerRatio, 0.0f);
        t.rig.frames(3);
        if (c.hideWhileLoading) ads.hideBannerView();
        t.rig.frames(90);
        // Start-up wants a banner too, so it has to reuse the one the early request made; a second
        // load would mean two banners.
        EXPECT_EQ(t.primary->loadCount(AdFormat::Banner), 1) << "one banner, made once";
        EXPECT_EQ(t.bannerOnScreen(), c.onScreen);
        if (c.ratioWritten) {
            const auto& banner = *ads.bannerView;
            EXPECT_FLOAT_EQ(BannerArea::bannerRatio,
                            float(banner.getHeightInPixels()) / float(banner.getWidthInPixels()));
            EXPECT_TRUE(log.contains("Banner size " + std::to_string(banner.getWidthInPixels()) + "x" +
                                     std::to_string(banner.getHeightInPixels())));
        } else {
            EXPECT_EQ(BannerArea::bannerRatio, 0.0f);
        }
        EXPECT_TRUE(log.contains("showBannerView"));
        EXPECT_EQ(log.contains("Hide banner view"), c.hideWhileLoading);
        EXPECT_EQ(log.contains("Fail to load banner No fill"), !c.fills);
    }
}

TEST(AdsManagerTest, HidingAndShowingTheBannerMovesTheRatioWithIt) {
    AdsRig t;
    AdsManager& ads = t.start();
    const float shownRatio = BannerArea::bannerRatio;
    ASSERT_GT(shownRatio, 0.0f);
    ads.hideBannerView();
    EXPECT_FALSE(t.bannerOnScreen());
    EXPECT_EQ(BannerArea::bannerRatio, 0.0f);
    ads.showBannerView();
    EXPECT_TRUE(t.bannerOnScreen());
    // Compared without tolerance: showing again has to restore the same ratio, not a newly rounded
    // one.
    EXPECT_EQ(BannerArea::bannerRatio, shownRatio);
}

// --- Ads removed ----------------------------------------------------------------------------

TEST(AdsManagerTest, RemoveAdsStoredBeforeStartMeansNoBannerAndNoInterstitial) {
    AdsRig t;
    // Stored before start(), because start-up decides from it whether to load the banner and the
    // interstitial at all.
    AdsRig::setRemoveAds(1);
    t.secondary->setPlacementReady("", true);
    AdsManager& ads = t.start();
    // At 100 s both waits, 5 s for main and 60 s for other requests, are over, so the removed ads
    // are the only reason left for a refusal.
    advanceTo(t, 100);
    ads.showBannerView();
    t.rig.frames(5);
    EXPECT_EQ(t.primary->loadCount(AdFormat::Banner), 0);
    EXPECT_EQ(t.primary->loadCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(t.primary->loadCount(AdFormat::Rewarded), 1) << "rewarded ads still load";
    for (bool isMain : {true, false}) {
        t.clearSeen();
        ads.ShowAdsAndLoading(isMain, cbNotingBanner(t), t.action("cbClose"));
        EXPECT_EQ(t.seen(), "cb(false) banner off");
    }
    EXPECT_TRUE(t.secondary->shown().empty());
    // Also rules out the count event for other requests: a request refused because ads are removed
    // leaves no trace in analytics.
    EXPECT_TRUE(t.events().empty());
}

TEST(AdsManagerTest, RemoveAdsStoredBeforeStartHidesABannerAskedForEarlier) {
    AdsRig t;
    AdsRig::setRemoveAds(1);
    // The load is still running when the manager starts, so the banner would appear half a second
    // later if start-up did not take back the earlier request.
    t.primary->scriptLoads(AdFormat::Banner, {{true, "", 0.5}});
    AdsManager& ads = t.start(0);
    ads.showBannerView();  // a screen asks before the manager has started
    t.rig.frames(60);
    EXPECT_FALSE(t.bannerOnScreen());
    EXPECT_EQ(BannerArea::bannerRatio, 0.0f);
}

TEST(AdsManagerTest, RemoveAdsSuccessHidesTheBannerForGoodAndStopsInterstitials) {
    AdsRig t;
    AdsManager& ads = t.start();
    advanceTo(t, 100);
    ASSERT_TRUE(t.bannerOnScreen());
    ads.RemoveAdsSuccess();
    EXPECT_FALSE(t.bannerOnScreen());
    // A screen may keep asking for the banner after the purchase, so the request itself has to be
    // refused, not just the current banner hidden.
    ads.showBannerView();
    EXPECT_FALSE(t.bannerOnScreen());
    ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
    EXPECT_EQ(t.seen(), "cb(false)");
    EXPECT_EQ(t.primary->showCount(AdFormat::Interstitial), 0);
}

// --- The gate -------------------------------------------------------------------------------

enum class Before { Nothing, Close, FailedShow, Reward };

// One row of the gate table: what happened earlier, the kind of request, how long afterwards it
// comes and whether it may show.
struct GateCase {
    const char* name;
    Before before;
    bool isMain;
    double after;  // seconds after the stamp of `before` (after the start for Nothing)
    bool allowed;
};

// GoogleTest finds this by argument lookup and prints the row's name on failure instead of its raw
// bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class InterstitialGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(InterstitialGate, CountsRealTimeFromTheLastCloseAndTheLastReward) {
    const GateCase& c = GetParam();
    AdsRig t;
    // Every interstitial load fails, so the request at 100 s finds no ad. The waits must start
    // from that moment just as they do after a real close.
    if (c.before == Before::FailedShow) t.primary->setDefaultLoad(AdFormat::Interstitial, {false, "No fill", 0});
    AdsManager& ads = t.start();
    double stamp = 0;
    if (c.before != Before::Nothing) {
        advanceTo(t, 100);
        if (c.before == Before::Reward) ads.ShowRewardedAd(nullptr, nullptr, nullptr, true);
        else ads.ShowAdsAndLoading(true, nullptr, nullptr);
        t.rig.frames(10);
        // The stamp is read back from the manager, because the close or reward arrives some frames
        // after 100 s and the margins of 0.1 s in the table would not survive a guessed time.
        stamp = c.before == Before::Reward ? ads.lastRewardTime : ads.lastInterstitialTimeMain;
        ASSERT_GE(stamp, 100);
        // One close stamps both times, so main and other requests wait from the same moment with
        // different lengths. After a reward the main time is still negative, its value before any
        // close, so the refusal in the reward rows must come from lastRewardTime.
        if (c.before != Before::Reward) ASSERT_EQ(ads.lastInterstitialTimeOther, stamp);
        else ASSERT_LT(ads.lastInterstitialTimeMain, 0) << "a reward is no interstitial close";
    }
    // Game time plays no part.
    engine::Time::setTimeScale(0);
    advanceTo(t, stamp + c.after);
    // A non-fatal check, so the line that puts the shared time scale back runs even when it fails.
    EXPECT_EQ(ads.CanShowInterstitial(c.isMain), c.allowed);
    engine::Time::setTimeScale(1);
}

// Pairs of rows sit 0.1 s either side of each limit, 5 s for main and 60 s for other requests. For
// OtherAfterFailedShow the stamp is 100, so the clock goes to 159.9, where the request is refused,
// and to 160.1, where it is allowed.
const GateCase kGate[] = {
    {"FirstMainRefusedAt4_9", Before::Nothing, true, 4.9, false},
    {"FirstMainAllowedAt5_1", Before::Nothing, true, 5.1, true},
    {"FirstOtherRefusedAt59_9", Before::Nothing, false, 59.9, false},
    {"FirstOtherAllowedAt60_1", Before::Nothing, false, 60.1, true},
    {"MainAfterCloseRefused", Before::Close, true, 4.9, false},
    {"MainAfterCloseAllowed", Before::Close, true, 5.1, true},
    {"OtherAfterCloseRefused", Before::Close, false, 59.9, false},
    {"OtherAfterCloseAllowed", Before::Close, false, 60.1, true},
    {"MainAfterFailedShowRefused", Before::FailedShow, true, 4.9, false},
    {"MainAfterFailedShowAllowed", Before::FailedShow, true, 5.1, true},
    {"OtherAfterFailedShowRefused", Before::FailedShow, false, 59.9, false},
    {"OtherAfterFailedShowAllowed", Before::FailedShow, false, 60.1, true},
    {"MainAfterRewardRefused", Before::Reward, true, 4.9, false},
    {"MainAfterRewardAllowed", Before::Reward, true, 5.1, true},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores; hence 4_9 for 4.9.
INSTANTIATE_TEST_SUITE_P(AdsManager, InterstitialGate, ::testing::ValuesIn(kGate),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdsManagerTest, TheGateWaitsForTheSongCountReadAtEachCall) {
    AdsRig t;
    AdsManager& ads = t.start();
    advanceTo(t, 100);
    GameConstants::SongsBeforeInterstitial = 3;
    // Two songs against a limit of 3 refuse both kinds of request although the clock is past both
    // waits. A count equal to the limit is enough: 3 of 3 passes, and raising the limit to 4
    // refuses the same count again.
    game::PlayStats::SetSongPlayCount(2);
    for (bool isMain : {true, false}) {
        t.clearSeen();
        ads.ShowAdsAndLoading(isMain, t.shownAction("cb"), t.action("cbClose"));
        EXPECT_EQ(t.seen(), "cb(false)");
    }
    game::PlayStats::SetSongPlayCount(3);
    EXPECT_TRUE(ads.CanShowInterstitial(true));
    GameConstants::SongsBeforeInterstitial = 4;  // a remote value acts from the next call
    EXPECT_FALSE(ads.CanShowInterstitial(true));
}

// --- ShowAdsAndLoading ----------------------------------------------------------------------

struct OrderCase {
    const char* name;
    bool secondaryFirst;
    bool primaryReady;
    bool secondaryReady;
    // The expected line also names the network, so it proves who served the ad and not only that
    // one was shown.
    std::string shown;  // the event of the ad that shows
};

TEST(AdsManagerTest, AnInterstitialComesFromTheNetworkOrderAskedFor) {
    const OrderCase cases[] = {
        {"primary first, both ready", false, true, true, kPrimaryShown},
        {"primary first, only secondary", false, false, true, kSecondaryShown},
        {"secondary first, both ready", true, true, true, kSecondaryShown},
        {"secondary first, only primary", true, true, false, kPrimaryShown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        if (!c.primaryReady) t.primary->setDefaultLoad(AdFormat::Interstitial, {false, "No fill", 0});
        t.secondary->setPlacementReady("", c.secondaryReady);
        AdsManager& ads = t.start();
        ads.isSecondaryFirst = c.secondaryFirst;
        advanceTo(t, 10);
        // Drops what start-up logged, so the comparison below sees only this request's events.
        t.analytics->clearEvents();
        ads.ShowAdsAndLoading(true, cbNotingBanner(t), closeNotingBanner(t));
        // Checked before any frame passes: the loading screen, the hidden banner and cb(true) all
        // happen inside the call. EndLoading and cbClose wait for the ad to close, and the banner
        // is back before cbClose runs.
        EXPECT_EQ(t.seen(), "StartLoading, cb(true) banner off");
        t.rig.frames(5);
        EXPECT_EQ(t.seen(), "StartLoading, cb(true) banner off, EndLoading, cbClose banner on");
        // Comparing with a one-element list also rules out a second ad or a failure logged for the
        // network that was tried first.
        EXPECT_EQ(t.adEvents(), std::vector<std::string>{c.shown});
        EXPECT_TRUE(t.allOnMainThread());
        EXPECT_GT(ads.lastInterstitialTimeMain, 10.0f) << "the close stamps the time";
    }
}

TEST(AdsManagerTest, WithNoInterstitialTheCallerHearsFalseAndTheWaitsStillStart) {
    AdsRig t;
    t.primary->setDefaultLoad(AdFormat::Interstitial, {false, "No fill", 0});
    AdsManager& ads = t.start();
    advanceTo(t, 100);
    t.analytics->clearEvents();
    ads.ShowAdsAndLoading(true, cbNotingBanner(t), closeNotingBanner(t));
    EXPECT_EQ(t.seen(), "cb(false) banner on, EndLoading");
    EXPECT_EQ(t.adEvents(), std::vector<std::string>{kNoneShown});
    // No frame has passed since the request, so the stamp is the request time itself. Without it,
    // a caller could ask again at once each time no ad was found.
    EXPECT_FLOAT_EQ(ads.lastInterstitialTimeMain, 100.0f);
    EXPECT_FLOAT_EQ(ads.lastInterstitialTimeOther, 100.0f);
    t.rig.frames(10);
    // cbClose belongs to an ad that was shown. It must not run here, and pendingClosed must be
    // empty, or the next ad's close could run this caller's callback.
    EXPECT_EQ(t.count("cbClose banner on") + t.count("cbClose banner off"), 0);
    EXPECT_EQ(ads.pendingClosed, nullptr);
}

TEST(AdsManagerTest, OnlyOtherRequestsPastTheGateAreCounted) {
    struct Case {
        const char* name;
        bool isMain;
        bool adThere;
        // Times are chosen around the 60 s wait: 61 passes it, while 30 is refused for an other
        // request although a main one would pass.
        double at;
        bool counted;
    };
    for (const Case& c : {Case{"other with an ad", false, true, 61, true}, Case{"other without an ad", false, false, 61, true},
                          Case{"other refused by the gate", false, true, 30, false},
                          Case{"main with an ad", true, true, 61, false}, Case{"main without an ad", true, false, 61, false}}) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        if (!c.adThere) t.primary->setDefaultLoad(AdFormat::Interstitial, {false, "No fill", 0});
        AdsManager& ads = t.start();
        advanceTo(t, c.at);
        t.analytics->clearEvents();
        ads.ShowAdsAndLoading(c.isMain, nullptr, nullptr);
        t.rig.frames(3);
        const auto events = t.events();
        // The event is counted whether or not an ad was found, so it measures requests past the
        // gate, not ads shown.
        EXPECT_EQ(std::count(events.begin(), events.end(), "design Ads:ShowAds:NotMain 1"), c.counted ? 1 : 0);
    }
}

TEST(AdsManagerTest, ByRateAboutHalfOfTheInterstitialsTryTheSecondNetworkFirst) {
    AdsRig t;
    t.secondary->setPlacementReady("", true);
    AdsManager& ads = t.start();
    ads.isShowByRate = true;
    // With no gap every request passes although the previous ad has only just closed; otherwise
    // most of the thousand would be refused.
    GameConstants::InterstitialGapMain = 0;
    advanceTo(t, 10);
    // A fixed seed makes the split repeatable. For 1000 even draws the standard deviation is about
    // 16, so the bounds of 450 and 550 lie roughly three deviations from 500.
    engine::Random::seed(20261230);
    constexpr int kRequests = 1000;
    for (int i = 0; i < kRequests; ++i) {
        ads.ShowAdsAndLoading(true, nullptr, nullptr);
        t.rig.frames(2);  // closed, and the next primary interstitial loaded
    }
    const int secondary = int(t.secondary->shown().size());
    // Both networks have an ad for each request, so the shows must add up to 1000; a smaller sum
    // would mean the rate check below rests on lost requests.
    EXPECT_EQ(secondary + t.primary->showCount(AdFormat::Interstitial), kRequests);
    EXPECT_GE(secondary, 450);
    EXPECT_LE(secondary, 550);
}

TEST(AdsManagerTest, AGoneCallerHearsNothingOfItsInterstitialButTheScreenIsRestored) {
    AdsRig t;
    // The ad stays open for half a second, which leaves time to destroy the caller between showing
    // and closing; 60 frames outlast it.
    t.primary->setDefaultShow(AdFormat::Interstitial, {{AdEvent::Closed}, 0.5});
    AdsManager& ads = t.start();
    advanceTo(t, 10);
    auto* caller = engine::GameObject::Create("Screen");
    testing_support::LogCapture log;
    ads.ShowAdsAndLoading(true, cbNotingBanner(t), closeNotingBanner(t), caller);
    engine::GameObject::Destroy(caller);
    t.rig.frames(60);
    // cb(true) ran inside the call, while the caller still existed. Only cbClose is dropped;
    // ending the loading screen, restoring the banner and stamping the close are the manager's own
    // work and must not depend on the caller.
    EXPECT_EQ(t.seen(), "StartLoading, cb(true) banner off, EndLoading");
    EXPECT_TRUE(t.bannerOnScreen());
    EXPECT_TRUE(log.contains("is gone"));
    EXPECT_GT(ads.lastInterstitialTimeMain, 10.0f);
}

TEST(AdsManagerTest, AnInterstitialThatFailsToShowStillClosesSoTheNextSceneComes) {
    for (bool secondary : {false, true}) {
        SCOPED_TRACE(secondary ? "second network" : "first network");
        AdsRig t;
        if (secondary) {
            t.primary->setDefaultLoad(AdFormat::Interstitial, {false, "No fill", 0});
            t.secondary->setPlacementReady("", true);
            t.secondary->scriptResults("", {ShowResult::Failed});
        } else {
            t.primary->scriptShows(AdFormat::Interstitial, {{{AdEvent::FailedToShow}, 0}});
        }
        AdsManager& ads = t.start();
        advanceTo(t, 10);
        ads.ShowAdsAndLoading(true, cbNotingBanner(t), closeNotingBanner(t));
        t.rig.frames(5);
        // By the time the failure is known the caller has already heard cb(true) and is waiting
        // for the close. The failure therefore has to end in the same EndLoading and cbClose as a
        // normal close, or the caller would wait forever.
        EXPECT_EQ(t.seen(), "StartLoading, cb(true) banner off, EndLoading, cbClose banner on");
    }
}

TEST(AdsManagerTest, AFailedInterstitialLoadIsNotAskedAgainSoLaterShowsFallToTheOtherNetworkOrFail) {
    AdsRig t;
    // Only the first load is scripted to fail, so the load count of 1 at the end shows that no
    // later request asked again.
    t.primary->scriptLoads(AdFormat::Interstitial, {{false, "No fill", 0}});
    AdsManager& ads = t.start();
    advanceTo(t, 10);
    ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
    EXPECT_EQ(t.seen(), "cb(false), EndLoading");
    // Requests are 10 s apart because even one without an ad restarts the 5 s wait; asking sooner
    // would give the gate's plain cb(false) instead.
    advanceTo(t, 20);
    t.clearSeen();
    ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
    EXPECT_EQ(t.seen(), "cb(false), EndLoading") << "still none of the first network's";
    // The second network's default placement stands in.
    t.secondary->setPlacementReady("", true);
    advanceTo(t, 30);
    t.clearSeen();
    ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
    t.rig.frames(3);
    EXPECT_EQ(t.seen(), "StartLoading, cb(true), EndLoading, cbClose");
    EXPECT_EQ(t.primary->loadCount(AdFormat::Interstitial), 1) << "the failed load was never asked again";
    EXPECT_EQ(t.primary->showCount(AdFormat::Interstitial), 0);
}

TEST(AdsManagerTest, AnInterstitialWhileARewardedFallbackIsUpEndsThatRequestWithItsFailure) {
    AdsRig t;
    // Without a rewarded ad the reward request has to be served by another ad, and it is still
    // open when the interstitial is asked for on the next line, with no frame in between.
    t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}});
    t.primary->setDefaultShow(AdFormat::Interstitial, {{AdEvent::Closed}, 1.0});
    t.secondary->setPlacementReady("", true);
    AdsManager& ads = t.start();
    advanceTo(t, 10);
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), true);
    ads.ShowAdsAndLoading(true, t.shownAction("cb"), t.action("cbClose"));
    t.rig.frames(120);
    // The sum and the single fail together show that the reward request is answered once and by
    // failure only. A later close must neither grant the reward nor answer again, while the
    // interstitial's own caller still gets its one close.
    EXPECT_EQ(t.count("success") + t.count("fail") + t.count("skip"), 1);
    EXPECT_EQ(t.count("fail"), 1);
    EXPECT_EQ(t.count("cbClose"), 1);
}

}  // namespace
