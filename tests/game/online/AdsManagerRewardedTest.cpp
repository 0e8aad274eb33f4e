/*
 * Checks that a rewarded request ends in one outcome, success, fail or skip, whichever ad serves
 * it. AdsRig scripts what two ad networks load and show, and collects overlay calls and caller
 * actions in one ordered list that seen() returns. The parameterised RewardedChain goes through
 * the ads that can serve a request, down to none at all; the tests after it cover late events,
 * overlapping requests, destroyed callers, rewarded interstitials and removed ads. The manager's
 * first loads run in start(), so scripts meant for them must be set before it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "game/online/AdsManager.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/RewardedInterstitialAd.h"
#include "tests/game/online/AdsTestRig.h"

using ads_testing::AdEvent;
using ads_testing::AdFormat;
using ads_testing::AdsRig;
using ads_testing::ShowResult;
using sdk::ads::ScriptedPrimaryAds;

namespace {

// Which ad of the chain serves the request, and how that ad ends.
enum class Serves { PrimaryRewarded, SecondaryRewarded, PrimaryInterstitial, SecondaryDefault, Nothing };
// Which values fit depends on who serves. The first network's ads end in EarnedThenClosed,
// ClosedEarly or FailedToShow, the second network's in Finished, Skipped or Failed, and None goes
// with Serves::Nothing.
enum class Ends { EarnedThenClosed, ClosedEarly, FailedToShow, Finished, Skipped, Failed, None };

struct ChainCase {
    const char* name;
    Serves serves;
    Ends ends;
    // True ends the overlay after a success as well; after a skip or a failure it ends either way.
    // With a fallback interstitial, whose close has already ended the overlay, true adds a second
    // EndLoading after the success.
    bool isHideLoading;
    std::string seen;     // the overlay and the caller's actions, in order
    std::string adEvent;  // the ad event the request sends, "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const std::string kPrimaryRewardedShown = "ad show rewarded video house " + ads_testing::kRewardedUnit;
const std::string kSecondaryRewardedShown = "ad show rewarded video partner rewardedVideo";
const std::string kPrimaryInterstitialShown = "ad show interstitial house " + ads_testing::kInterstitialUnit;
const std::string kSecondaryDefaultShown = "ad show interstitial partner 1000001";
// A request that finds nothing is reported once, under the first network's rewarded unit, although
// the fallbacks had nothing either.
const std::string kNoRewardedAd = "ad failed show rewarded video house " + ads_testing::kRewardedUnit;

// Apart from the flag, the two cases of a pair are the same. A skipped or failed rewarded ad sends
// no event, while a fallback interstitial sends its "show" event even when it fails to show.
const ChainCase kChain[] = {
    {"PrimaryEarned", Serves::PrimaryRewarded, Ends::EarnedThenClosed, false, "StartLoading, success", kPrimaryRewardedShown},
    {"PrimaryEarnedHide", Serves::PrimaryRewarded, Ends::EarnedThenClosed, true, "StartLoading, success, EndLoading",
     kPrimaryRewardedShown},
    {"PrimaryClosedEarly", Serves::PrimaryRewarded, Ends::ClosedEarly, false, "StartLoading, skip, EndLoading", ""},
    {"PrimaryClosedEarlyHide", Serves::PrimaryRewarded, Ends::ClosedEarly, true, "StartLoading, skip, EndLoading", ""},
    {"PrimaryFailsToShow", Serves::PrimaryRewarded, Ends::FailedToShow, false, "StartLoading, fail, EndLoading", ""},
    {"PrimaryFailsToShowHide", Serves::PrimaryRewarded, Ends::FailedToShow, true, "StartLoading, fail, EndLoading", ""},
    {"SecondaryFinished", Serves::SecondaryRewarded, Ends::Finished, false, "StartLoading, success",
     kSecondaryRewardedShown},
    {"SecondaryFinishedHide", Serves::SecondaryRewarded, Ends::Finished, true, "StartLoading, success, EndLoading",
     kSecondaryRewardedShown},
    {"SecondarySkipped", Serves::SecondaryRewarded, Ends::Skipped, false, "StartLoading, skip, EndLoading", ""},
    {"SecondarySkippedHide", Serves::SecondaryRewarded, Ends::Skipped, true, "StartLoading, skip, EndLoading", ""},
    {"SecondaryFailed", Serves::SecondaryRewarded, Ends::Failed, false, "StartLoading, fail, EndLoading", ""},
    {"SecondaryFailedHide", Serves::SecondaryRewarded, Ends::Failed, true, "StartLoading, fail, EndLoading", ""},
    // A fallback interstitial's close grants the reward; the close ends the overlay first.
    {"InterstitialClosed", Serves::PrimaryInterstitial, Ends::ClosedEarly, false, "StartLoading, EndLoading, success",
     kPrimaryInterstitialShown},
    {"InterstitialClosedHide", Serves::PrimaryInterstitial, Ends::ClosedEarly, true,
     "StartLoading, EndLoading, success, EndLoading", kPrimaryInterstitialShown},
    {"InterstitialFailsToShow", Serves::PrimaryInterstitial, Ends::FailedToShow, false, "StartLoading, EndLoading, fail",
     kPrimaryInterstitialShown},
    {"InterstitialFailsToShowHide", Serves::PrimaryInterstitial, Ends::FailedToShow, true,
     "StartLoading, EndLoading, fail", kPrimaryInterstitialShown},
    {"DefaultFinished", Serves::SecondaryDefault, Ends::Finished, false, "StartLoading, EndLoading, success",
     kSecondaryDefaultShown},
    {"DefaultFinishedHide", Serves::SecondaryDefault, Ends::Finished, true,
     "StartLoading, EndLoading, success, EndLoading", kSecondaryDefaultShown},
    {"DefaultSkipped", Serves::SecondaryDefault, Ends::Skipped, false, "StartLoading, EndLoading, success",
     kSecondaryDefaultShown},
    {"DefaultSkippedHide", Serves::SecondaryDefault, Ends::Skipped, true,
     "StartLoading, EndLoading, success, EndLoading", kSecondaryDefaultShown},
    // The second network's default placement grants it whatever its result, a failed one too.
    {"DefaultFailed", Serves::SecondaryDefault, Ends::Failed, false, "StartLoading, EndLoading, success",
     kSecondaryDefaultShown},
    {"DefaultFailedHide", Serves::SecondaryDefault, Ends::Failed, true, "StartLoading, EndLoading, success, EndLoading",
     kSecondaryDefaultShown},
    // Nothing at all: the failure runs inside the call, and the overlay never started.
    {"Nothing", Serves::Nothing, Ends::None, false, "fail", kNoRewardedAd},
    {"NothingHide", Serves::Nothing, Ends::None, true, "fail", kNoRewardedAd},
};

// Makes the networks offer exactly the ad the case wants first in the chain, ending as it says.
void script(AdsRig& t, const ChainCase& c) {
    const ScriptedPrimaryAds::Load noFill{false, "No fill", 0};
    // Just the ads that would serve before the wanted one are turned off. For SecondaryRewarded
    // the interstitial can still load, so the case also shows that the second network's rewarded
    // ad goes before it.
    if (c.serves != Serves::PrimaryRewarded) t.primary->scriptLoads(AdFormat::Rewarded, {noFill});
    if (c.serves == Serves::SecondaryDefault || c.serves == Serves::Nothing)
        t.primary->scriptLoads(AdFormat::Interstitial, {noFill});
    if (c.serves == Serves::SecondaryRewarded) t.secondary->setPlacementReady("rewardedVideo", true);
    if (c.serves == Serves::SecondaryDefault) t.secondary->setPlacementReady("", true);

    // Turns an ending into the first network's event list. A reward is Earned followed by Closed;
    // Closed alone is an ad left early, or the normal end of an interstitial.
    auto shows = [](Ends e) -> std::vector<AdEvent> {
        switch (e) {
            case Ends::EarnedThenClosed: return {AdEvent::Earned, AdEvent::Closed};
            case Ends::FailedToShow: return {AdEvent::FailedToShow};
            default: return {AdEvent::Closed};
        }
    };
    auto result = [](Ends e) {
        return e == Ends::Skipped ? ShowResult::Skipped : e == Ends::Failed ? ShowResult::Failed : ShowResult::Finished;
    };
    // The ad ends 0.5 s after it is shown, well within the 60 frames the test then runs.
    if (c.serves == Serves::PrimaryRewarded) t.primary->scriptShows(AdFormat::Rewarded, {{shows(c.ends), 0.5}});
    if (c.serves == Serves::PrimaryInterstitial) t.primary->scriptShows(AdFormat::Interstitial, {{shows(c.ends), 0.5}});
    if (c.serves == Serves::SecondaryRewarded) t.secondary->scriptResults("rewardedVideo", {result(c.ends)});
    if (c.serves == Serves::SecondaryDefault) t.secondary->scriptResults("", {result(c.ends)});
}

class RewardedChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(RewardedChain, EachRequestEndsInExactlyOneOutcomeOnTheMainThread) {
    const ChainCase& c = GetParam();
    AdsRig t;
    script(t, c);
    game::AdsManager& ads = t.start();
    ASSERT_TRUE(t.bannerOnScreen());

    // The frame in which the network told the ad's end, seen from a listener after the manager's.
    std::atomic<int64_t> toldFrame{-1};
    if (auto ad = ads.rewardedAd(); c.serves == Serves::PrimaryRewarded && ad)
        ad->onAdClosed += [&] { toldFrame = t.rig.frame(); };
    // Counted after start(), so the check at the end measures the loads caused by this request and
    // not the manager's first one. The events are cleared for the same reason.
    const int rewardedLoads = t.primary->loadCount(AdFormat::Rewarded);
    t.analytics->clearEvents();

    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), c.isHideLoading);
    // No frame has run since the request, so whatever is seen up to here happened inside the call
    // itself.
    const int64_t askedFrame = t.rig.frame();
    if (c.serves == Serves::Nothing) {
        EXPECT_EQ(t.seen(), "fail") << "the failure runs before the call returns";
    } else {
        EXPECT_FALSE(t.bannerOnScreen()) << "the banner leaves the screen for the ad";
    }
    t.rig.frames(60);

    EXPECT_EQ(t.seen(), c.seen);
    // The sum catches a second outcome of another kind, such as a skip after a success, as well as
    // a repeated one.
    EXPECT_EQ(t.count("success") + t.count("fail") + t.count("skip"), 1);
    EXPECT_TRUE(t.allOnMainThread());
    EXPECT_TRUE(t.bannerOnScreen()) << "the banner is back after the outcome";
    // Zero means that no request is waiting, and a null pendingClosed that no close action is left
    // over for a later ad to run.
    EXPECT_EQ(ads.openRequest(), 0u);
    EXPECT_EQ(ads.pendingClosed, nullptr);

    std::vector<std::string> expectedEvents;
    if (!c.adEvent.empty()) expectedEvents.push_back(c.adEvent);
    EXPECT_EQ(t.adEvents(), expectedEvents);

    if (t.count("success") == 1) {
        // The time is stamped for a reward from a fallback interstitial too, so that also holds
        // back the next interstitial.
        EXPECT_GT(ads.lastRewardTime, 0.0f);
        EXPECT_FALSE(ads.CanShowInterstitial(true)) << "no interstitial within 5 s of a reward";
    } else {
        EXPECT_EQ(ads.lastRewardTime, 0.0f);
    }
    if (c.serves == Serves::PrimaryRewarded && c.ends == Ends::EarnedThenClosed) {
        ASSERT_GT(toldFrame.load(), askedFrame);
        // If the network tells the close in frame 40, the success action runs in frame 41, because
        // the outcome is handed over to the main thread and not run inside the network's callback.
        EXPECT_EQ(t.frameOf("success"), toldFrame + 1) << "a reward reaches the caller in the next frame";
    }
    // A closed, dismissed or missing rewarded ad is asked for again.
    if (c.serves == Serves::PrimaryRewarded || c.serves == Serves::Nothing) {
        // One more load and no more: an ad that is earned, left early or fails to show is replaced
        // once, and so is one that was not there.
        EXPECT_EQ(t.primary->loadCount(AdFormat::Rewarded), rewardedLoads + 1);
    }
}

// GoogleTest needs these names to be unique and made of letters and digits, which is why the names
// in kChain are single words.
INSTANTIATE_TEST_SUITE_P(AdsManager, RewardedChain, ::testing::ValuesIn(kChain),
                         [](const auto& info) { return std::string(info.param.name); });

class AdsManagerRewardedTest : public ::testing::Test {};

TEST_F(AdsManagerRewardedTest, ASecondaryRewardReachesTheCallerInTheFrameAfterTheNetworkToldIt) {
    AdsRig t;
    t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}});
    t.secondary->setPlacementReady("rewardedVideo", true);
    game::AdsManager& ads = t.start();
    // Notes the frame in which the second network reports its result, to compare with the frame of
    // the caller's action.
    struct Listener : sdk::ads::SecondaryAdListener {
        AdsRig* t;
        int64_t frame = -1;
        void onAdsFinish(const std::string&, ShowResult) override { frame = t->rig.frame(); }
    } listener;
    listener.t = &t;
    t.secondary->addListener(&listener);
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), nullptr, false);
    t.rig.frames(5);
    // The listener is a local object registered by address, so it is taken off before it goes out
    // of scope.
    t.secondary->removeListener(&listener);
    // The frame is still -1 if the network reported nothing, which would make the comparison below
    // meaningless.
    ASSERT_GT(listener.frame, 0);
    EXPECT_EQ(t.frameOf("success"), listener.frame + 1);
}

TEST_F(AdsManagerRewardedTest, InsideTheEditorTheFirstNetworksRewardedAdIsPassedOver) {
    AdsRig t;
    t.secondary->setPlacementReady("rewardedVideo", true);
    game::AdsManager& ads = t.start();
    // Switched to the editor setting after start(), when the first network has had its chance to
    // load. Its rewarded ad is then passed over because of the setting and not for want of an ad.
    engine::Application::configure(engine::Application::persistentDataPath(),
                                   engine::Application::streamingAssetsPath(), true);
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), nullptr, false);
    t.rig.frames(5);
    // The setting is shared by the whole process, so it is put back before the checks and before
    // other tests run.
    engine::Application::configure(engine::Application::persistentDataPath(),
                                   engine::Application::streamingAssetsPath(), false);
    EXPECT_EQ(t.secondary->shown(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(t.primary->showCount(AdFormat::Rewarded), 0);
    EXPECT_EQ(t.seen(), "StartLoading, success");
}

// --- Stray events ---------------------------------------------------------------------------

TEST_F(AdsManagerRewardedTest, ALoadFailureAfterASuccessEndsNothing) {
    AdsRig t;
    // The reload after the close fails.
    t.primary->scriptLoads(AdFormat::Rewarded, {{true, "", 0}, {false, "No fill", 0.2}});
    game::AdsManager& ads = t.start();
    testing_support::LogCapture log;
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), true);
    t.rig.frames(60);
    // Proves that the failed reload really happened during the 60 frames; without it the unchanged
    // outcome below would show nothing.
    EXPECT_TRUE(log.contains("Fail to load. Try load again"));
    EXPECT_EQ(t.seen(), "StartLoading, success, EndLoading");
}

TEST_F(AdsManagerRewardedTest, ALoadFailureWhileAnotherNetworkServesTheRequestLeavesItToThatNetwork) {
    AdsRig t;
    t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}, {false, "No fill", 0}});
    t.secondary->setPlacementReady("rewardedVideo", true);
    game::AdsManager& ads = t.start();
    t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}});
    // The second network takes this request. A load failure at the first network is then no
    // outcome of the request and must not run its fail action.
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), false);
    ads.RequestRewardedAd();  // its failure arrives while the second network's ad is up
    t.rig.frames(10);
    EXPECT_EQ(t.seen(), "StartLoading, success");
}

TEST_F(AdsManagerRewardedTest, ARewardToldAfterTheFallbacksCloseIsDropped) {
    AdsRig t;
    t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}});
    game::AdsManager& ads = t.start();
    testing_support::LogCapture log;
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), false);
    // Read while the request is open, since openRequest() goes back to 0 when it ends and the id
    // is needed for the late calls below.
    const auto request = ads.openRequest();
    t.rig.frames(5);
    ASSERT_EQ(t.seen(), "StartLoading, EndLoading, success");
    // The fallback's close has already ended this request with a success. The three calls carry
    // its old id, so each is dropped and `seen` stays as it was.
    ads.Reward(request);
    ads.RewardError(request);
    ads.RewardSkip(request);
    t.rig.frames(3);
    EXPECT_EQ(t.seen(), "StartLoading, EndLoading, success");
    EXPECT_TRUE(log.contains("already ended is dropped"));
}

TEST_F(AdsManagerRewardedTest, ANewRequestEndsTheWaitingOneWithItsFailureAndGetsOnlyItsOwnOutcome) {
    AdsRig t;
    // The first network's ad stays up a while and earns; the second network serves the new one.
    t.primary->scriptShows(AdFormat::Rewarded, {{{AdEvent::Earned, AdEvent::Closed}, 1.0}});
    // The first network's ad is busy with the first request when the second one comes, so the
    // second network has to serve that one.
    t.secondary->setPlacementReady("rewardedVideo", true);
    t.secondary->scriptResults("rewardedVideo", {ShowResult::Skipped});
    game::AdsManager& ads = t.start();
    ads.ShowRewardedAd(t.action("first success"), t.action("first fail"), t.action("first skip"), true);
    // One frame is enough to have the first ad up, and far from the 1 s after which it earns.
    t.rig.step();
    ads.ShowRewardedAd(t.action("second success"), t.action("second fail"), t.action("second skip"), true);
    t.rig.frames(120);
    // The second call ends the first request with "first fail" and its EndLoading before its own
    // StartLoading. The first ad's reward arrives about a second later, finds its request ended
    // and adds nothing.
    EXPECT_EQ(t.seen(), "StartLoading, first fail, EndLoading, StartLoading, second skip, EndLoading");
    EXPECT_TRUE(t.allOnMainThread());
    EXPECT_EQ(ads.lastRewardTime, 0.0f) << "the late reward of the ended request stamps nothing";
}

TEST_F(AdsManagerRewardedTest, ARequestOpenedBetweenACloseAndItsHandedOverRewardGetsNoneOfIt) {
    AdsRig t;
    t.primary->scriptShows(AdFormat::Rewarded, {{{AdEvent::Earned, AdEvent::Closed}, 0.1}});
    // Without an interstitial, no fallback can serve the second request, so it has to fail inside
    // the call.
    t.primary->scriptLoads(AdFormat::Interstitial, {{false, "No fill", 0}});
    game::AdsManager& ads = t.start();
    std::atomic<bool> closed{false};
    ads.rewardedAd()->onAdClosed += [&] { closed = true; };
    ads.ShowRewardedAd(t.action("first success"), t.action("first fail"), t.action("first skip"), true);
    // Stops in the very frame in which the close is told, with 30 frames as the limit. One frame
    // more would already run the reward and close the gap this test is about.
    for (int i = 0; i < 30 && !closed; ++i) t.rig.step();
    ASSERT_TRUE(closed);
    // The reward is handed over, not yet run: the new request comes first.
    ASSERT_EQ(t.seen(), "StartLoading");
    // The reloaded ad is still loading and nothing else is there: the new request fails at once.
    ads.ShowRewardedAd(t.action("second success"), t.action("second fail"), t.action("second skip"), true);
    t.rig.frames(60);
    // The second request first ends the waiting one, giving "first fail, EndLoading". It then
    // finds no ad and fails before its own overlay starts, so no second StartLoading appears.
    EXPECT_EQ(t.seen(), "StartLoading, first fail, EndLoading, second fail");
    EXPECT_EQ(t.count("second success"), 0);
    EXPECT_EQ(ads.lastRewardTime, 0.0f);
}

TEST_F(AdsManagerRewardedTest, AGoneCallerLosesOnlyItsOwnAction) {
    struct Case {
        const char* name;
        bool secondary;  // else the first network's rewarded ad
        bool earn;
    };
    for (const Case& c : {Case{"primary earned", false, true}, Case{"primary skipped", false, false},
                          Case{"secondary finished", true, true}}) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case keeps scripts, recorded actions and the manager's state from
        // carrying over.
        AdsRig t;
        if (c.secondary) {
            t.primary->scriptLoads(AdFormat::Rewarded, {{false, "No fill", 0}});
            t.secondary->setPlacementReady("rewardedVideo", true);
        }
        t.primary->scriptShows(AdFormat::Rewarded,
                               {{c.earn ? std::vector{AdEvent::Earned, AdEvent::Closed} : std::vector{AdEvent::Closed}, 0.5}});
        game::AdsManager& ads = t.start();
        auto* caller = engine::GameObject::Create("Caller");
        testing_support::LogCapture log;
        ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), true, caller);
        // The caller goes away while the ad is up. From then on its success, fail and skip actions
        // must not run, but the request still has to end.
        engine::GameObject::Destroy(caller);
        t.rig.frames(60);
        EXPECT_EQ(t.seen(), "StartLoading, EndLoading") << "the overlay still ends";
        EXPECT_TRUE(t.bannerOnScreen());
        EXPECT_TRUE(log.contains("is gone"));
        // The stamp depends on the reward being earned, not on the caller being there: set in the
        // two earned cases, left at 0 in the skipped one.
        EXPECT_EQ(ads.lastRewardTime > 0, c.earn) << "a reward still stamps its time";
        EXPECT_EQ(ads.openRequest(), 0u);
    }
}

TEST_F(AdsManagerRewardedTest, ALiveCallerGetsItsActions) {
    AdsRig t;
    game::AdsManager& ads = t.start();
    auto* caller = engine::GameObject::Create("Caller");
    // The counterpart of the destroyed caller: the same call with an object that stays alive runs
    // its action as usual.
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), t.action("skip"), true, caller);
    t.rig.frames(10);
    EXPECT_EQ(t.seen(), "StartLoading, success, EndLoading");
}

// --- Rewarded interstitial ------------------------------------------------------------------

struct InterstitialRewardCase {
    const char* name;
    std::vector<AdEvent> events;  // empty: none held
    std::string seen;
};

TEST_F(AdsManagerRewardedTest, RewardedInterstitialOutcomes) {
    // Paid is not a reward; without Earned the close counts as a skip. A Closed that follows
    // FailedToShow adds no second outcome. After a success the overlay stays up, as this call
    // takes no flag to end it.
    const InterstitialRewardCase cases[] = {
        {"earned", {AdEvent::Presented, AdEvent::Paid, AdEvent::Earned, AdEvent::Closed}, "StartLoading, success"},
        {"paid then dismissed unearned", {AdEvent::Presented, AdEvent::Paid, AdEvent::Closed},
         "StartLoading, skip, EndLoading"},
        {"failed to present", {AdEvent::FailedToShow}, "StartLoading, fail, EndLoading"},
        {"failed to present, then dismissed", {AdEvent::FailedToShow, AdEvent::Closed}, "StartLoading, fail, EndLoading"},
        {"none held", {}, "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsRig t;
        // An empty list stands for no ad held, so the load has to fail; otherwise the list scripts
        // how the loaded ad ends.
        if (c.events.empty()) t.primary->scriptLoads(AdFormat::RewardedInterstitial, {{false, "No fill", 0}});
        else t.primary->scriptShows(AdFormat::RewardedInterstitial, {{c.events, 0.2}});
        game::AdsManager& ads = t.start();
        EXPECT_EQ(ads.IsRewardedInterstitialAdReady(), !c.events.empty());
        const int loads = t.primary->loadCount(AdFormat::RewardedInterstitial);
        t.analytics->clearEvents();
        ads.ShowRewardedInterstitialAd(t.action("success"), t.action("fail"), t.action("skip"));
        t.rig.frames(30);
        EXPECT_EQ(t.seen(), c.seen);
        EXPECT_TRUE(t.allOnMainThread());
        EXPECT_EQ(ads.openRequest(), 0u);
        if (c.events.empty()) {
            // The failure is sent under the "rewarded video" format too, but with the rewarded
            // interstitial's own unit.
            EXPECT_EQ(t.adEvents(), std::vector<std::string>{"ad failed show rewarded video house " +
                                                             ads_testing::kRewardedInterstitialUnit});
        } else {
            EXPECT_TRUE(t.adEvents().empty()) << "a rewarded interstitial sends no event of its own";
        }
        // Dismissed or missing: another one is asked for.
        const bool dismissed = std::find(c.events.begin(), c.events.end(), AdEvent::Closed) != c.events.end();
        // A Closed event or a missing ad leads to one more load. FailedToShow alone does not, so
        // in the "failed to present" case the count stays where it was.
        EXPECT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), loads + (dismissed || c.events.empty() ? 1 : 0));
    }
}

TEST_F(AdsManagerRewardedTest, ARewardedInterstitialThatFailedToLoadIsDroppedAndTheReadinessQueryOnlyAnswers) {
    AdsRig t;
    t.primary->scriptLoads(AdFormat::RewardedInterstitial, {{false, "No fill", 0}});
    game::AdsManager& ads = t.start();
    t.rig.frames(2);
    // One load, the one that failed: the manager does not try again by itself.
    ASSERT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), 1);
    for (int ask = 0; ask < 3; ++ask) EXPECT_FALSE(ads.IsRewardedInterstitialAdReady());
    t.rig.frames(2);
    EXPECT_FALSE(ads.IsRewardedInterstitialAdReady());
    EXPECT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), 1) << "asking starts no load";
    // The show that finds none fails and asks for the next one.
    ads.ShowRewardedInterstitialAd(t.action("success"), t.action("fail"), t.action("skip"));
    EXPECT_EQ(t.seen(), "fail");
    // The count goes from 1 to 2 inside the call, before another frame runs. The scripted failure
    // is used up by then, so this load succeeds and the ad is ready two frames later.
    EXPECT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), 2);
    t.rig.frames(2);
    EXPECT_TRUE(ads.IsRewardedInterstitialAdReady());
}

TEST_F(AdsManagerRewardedTest, WithAdsRemovedTheFirstRewardedInterstitialFailsAtOnceAndStartsALoad) {
    AdsRig t;
    // Set before start(), so the manager skips its first rewarded interstitial load, as the count
    // of 0 shows.
    AdsRig::setRemoveAds(1);
    game::AdsManager& ads = t.start();
    EXPECT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), 0);
    ads.ShowRewardedInterstitialAd(t.action("success"), t.action("fail"), t.action("skip"));
    EXPECT_EQ(t.seen(), "fail");
    EXPECT_EQ(t.primary->loadCount(AdFormat::RewardedInterstitial), 1);
    t.rig.frames(2);
    // The load started by the failed request has finished by now, so the same call succeeds. The
    // record is not cleared in between, which is why "fail" still leads the expected list.
    ads.ShowRewardedInterstitialAd(t.action("success"), t.action("fail"), t.action("skip"));
    t.rig.frames(10);
    EXPECT_EQ(t.seen(), "fail, StartLoading, success");
}

// --- Ads removed ----------------------------------------------------------------------------

TEST_F(AdsManagerRewardedTest, WithAdsRemovedRewardedAdsStillShowButNeverFallBackToAnInterstitial) {
    AdsRig t;
    AdsRig::setRemoveAds(1);
    // The reload after the first show fails, and so does every later one.
    t.primary->scriptLoads(AdFormat::Rewarded, {{true, "", 0}});
    // The one scripted load fills the first ad; after that the default applies and each reload
    // fails.
    t.primary->setDefaultLoad(AdFormat::Rewarded, {false, "No fill", 0});
    game::AdsManager& ads = t.start();
    ads.ShowRewardedAd(t.action("success"), t.action("fail"), nullptr, true);
    t.rig.frames(30);
    EXPECT_EQ(t.seen(), "StartLoading, success, EndLoading");
    for (int i = 0; i < 2; ++i) {
        t.clearSeen();
        ads.ShowRewardedAd(t.action("success"), t.action("fail"), nullptr, true);
        // Checked before a frame runs, so the failure comes from inside the call. With ads removed
        // there is no interstitial to fall back on, and StartLoading is absent because the overlay
        // did not start.
        EXPECT_EQ(t.seen(), "fail") << "fails at once, request " << i + 2;
        t.rig.frames(10);
    }
    // Not one interstitial was asked for in the whole run, so with ads removed they are not even
    // loaded, let alone shown.
    EXPECT_EQ(t.primary->loadCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(ads.bannerView, nullptr);
}

}  // namespace
