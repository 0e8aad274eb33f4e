/*
 * Drives a scripted ad network frame by frame and checks what its ad objects tell, in what order,
 * on which thread and in which frame. The fixture installs one network as a service for each test;
 * a test scripts the answers it needs, subscribes, loads, and then steps the rig, since an answer
 * comes with a frame and not inside the call. Events arrive off the main thread, so results are
 * gathered in a locked recorder, in atomics or under a mutex. One shared load-and-show routine
 * serves both the parameterized show outcomes and the failed-load test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "sdk/ads/ScriptedPrimaryAds.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::ads;

namespace {

// Everything an ad object told, in order, and on which threads.
struct Heard {
    // Mutable so that the const readers below can lock it too: the network's thread appends while
    // the main thread reads.
    mutable std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;

    void operator()(const std::string& event) {
        std::lock_guard lock(mutex);
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
    }
    // Hands out a copy made under the lock, so the caller can compare it while more events may
    // still come in.
    std::vector<std::string> list() const {
        std::lock_guard lock(mutex);
        return events;
    }
    // Also true when nothing was heard, so a test has to compare the events themselves as well.
    bool allOnThreadOtherThan(std::thread::id id) const {
        std::lock_guard lock(mutex);
        for (auto t : threads)
            if (t == id) return false;
        return true;
    }
};

class PrimaryAdNetworkTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the network and the rig both exist by the
    // time the network is installed.
    PrimaryAdNetworkTest() { sdk::Services::install(network); }

    // Declared before the rig and therefore destroyed after it: the fixture still holds the
    // network while the rig is taken down.
    std::shared_ptr<ScriptedPrimaryAds> network = std::make_shared<ScriptedPrimaryAds>();
    sdk_testing::SdkTestRig rig;
};

TEST_F(PrimaryAdNetworkTest, CallbacksComeOnTheNetworksThreadAndReachGameCodeThroughTheHelperInTheNextFrame) {
    std::atomic<bool> completed{false};
    std::thread::id completionThread;
    bool networkThread = false;
    int64_t ranOnFrame = -1;
    std::thread::id ranOn;

    network->initialize([&] {
        completionThread = std::this_thread::get_id();
        networkThread = network->isCallbackThread();
        // Stored after the two plain variables above. Once the main thread reads true from the
        // atomic, it is sure to see those earlier writes too.
        completed = true;
        PrimaryAdNetwork::executeInUpdate([&] {
            ranOnFrame = rig.frame();
            ranOn = std::this_thread::get_id();
        });
    });
    EXPECT_FALSE(completed) << "the completion never runs inside the call";

    rig.step();  // frame 1: the network answers at its end
    ASSERT_TRUE(completed);
    EXPECT_NE(completionThread, rig.mainThread);
    EXPECT_TRUE(networkThread);
    EXPECT_TRUE(network->isInitialized());
    EXPECT_EQ(ranOnFrame, -1) << "handed-over work waits for the next frame";

    rig.step();  // frame 2
    // The work was handed over at the end of frame 1, so frame 2 is the first that can run it, now
    // on the main thread.
    EXPECT_EQ(ranOnFrame, 2);
    EXPECT_EQ(ranOn, rig.mainThread);
}

TEST_F(PrimaryAdNetworkTest, HandedOverWorkFromTheMainThreadAlsoWaitsForTheNextFrame) {
    rig.step();
    int64_t ranOnFrame = -1;
    // The caller is already on the main thread here, yet the work is queued and not run in place:
    // the frame number is still -1 right after the call and becomes 2 with the second step.
    PrimaryAdNetwork::executeInUpdate([&] { ranOnFrame = rig.frame(); });
    EXPECT_EQ(ranOnFrame, -1);
    rig.step();
    EXPECT_EQ(ranOnFrame, 2);
}

TEST_F(PrimaryAdNetworkTest, AnAnswerWaitsForItsDelayInRealTimeEvenWhenTheGameIsPaused) {
    // One scripted answer: success, no error text, after 0.5 s. The first step brings the clock to
    // 0.25 s and nothing is told; the second reaches 0.5 s and the ad loads. Quarters and halves
    // are exact in floating point, so the sum meets the delay without rounding.
    network->scriptLoads(AdFormat::Interstitial, {{true, "", 0.5}});
    auto ad = network->createInterstitial("unit/0000000001");
    std::atomic<int> loaded{0};
    ad->onAdLoaded += [&] { ++loaded; };
    engine::Time::setTimeScale(0);
    ad->load();
    rig.step(0.25);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    rig.step(0.25);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
    // The scale was changed through a static call, not on an object of this test, so it is put
    // back before the test ends.
    engine::Time::setTimeScale(1);
}

// What a test scripts for one show, and what the ad must tell: each event the kind has, once,
// in the scripted order.
struct ShowCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    AdFormat format;
    std::vector<AdEvent> script;
    // Leaves out the "loaded" event, which the test puts in front itself.
    std::vector<std::string> told;
};

// GoogleTest finds this function through the type's namespace and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class ScriptedShowOutcomes : public PrimaryAdNetworkTest, public ::testing::WithParamInterface<ShowCase> {};

// Loads an ad of the kind, shows it, and returns everything it told.
std::vector<std::string> loadAndShow(ScriptedPrimaryAds& network, sdk_testing::SdkTestRig& rig, AdFormat format,
                                     Heard& heard) {
    const std::string unit = "unit/0000000002";
    // Each kind has its own classes and event names, so each gets its own branch. They are mapped
    // to common words, for example both onAdClosed and onAdDismissed to "closed", which lets one
    // list of strings describe the outcome of any kind.
    switch (format) {
        case AdFormat::Interstitial: {
            auto ad = network.createInterstitial(unit);
            ad->onAdLoaded += [&] { heard("loaded"); };
            ad->onAdFailedToLoad += [&](const AdError& e) { heard("failed to load: " + e.message); };
            ad->onAdFailedToShow += [&](const AdError&) { heard("failed to show"); };
            ad->onAdClosed += [&] { heard("closed"); };
            ad->load();
            rig.step();
            // After a failed load this is false and nothing is shown, which keeps the show count
            // at 0 for the failed-load test.
            if (ad->isLoaded()) ad->show();
            // The ad is held by a pointer local to this block, so its show has to play out before
            // the block ends.
            rig.frames(3);
            break;
        }
        case AdFormat::Rewarded: {
            auto ad = network.createRewardedAd(unit);
            ad->onAdLoaded += [&] { heard("loaded"); };
            ad->onAdFailedToLoad += [&](const AdError& e) { heard("failed to load: " + e.message); };
            ad->onAdFailedToShow += [&](const AdError&) { heard("failed to show"); };
            ad->onUserEarnedReward += [&](const Reward&) { heard("earned"); };
            ad->onAdClosed += [&] { heard("closed"); };
            ad->load();
            rig.step();
            if (ad->isLoaded()) ad->show();
            rig.frames(3);
            break;
        }
        case AdFormat::RewardedInterstitial: {
            // This kind has no ad object until its load answers. The callback receives the ad off
            // the main thread and passes it to the main thread through this variable, under the
            // mutex.
            std::shared_ptr<RewardedInterstitialAd> held;
            std::mutex heldMutex;
            network.loadRewardedInterstitial(unit, [&](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error) {
                // Returning here leaves the held pointer null, so the show further down is
                // skipped.
                if (error) {
                    heard("failed to load: " + error->message);
                    return;
                }
                heard("loaded");
                // Listeners are attached before the ad is handed to the main thread, so they are
                // all in place when it is shown.
                ad->onAdPresented += [&] { heard("presented"); };
                ad->onAdPaid += [&](const AdValue&) { heard("paid"); };
                ad->onAdFailedToPresent += [&](const AdError&) { heard("failed to show"); };
                ad->onAdDismissed += [&] { heard("closed"); };
                std::lock_guard lock(heldMutex);
                held = ad;
            });
            rig.step();
            std::shared_ptr<RewardedInterstitialAd> ad;
            {
                std::lock_guard lock(heldMutex);
                ad = held;
            }
            // The reward comes through the callback given to show, not through an event of the ad
            // as with the rewarded kind.
            if (ad) ad->show([&](const Reward&) { heard("earned"); });
            rig.frames(3);
            break;
        }
        case AdFormat::Banner: {
            // The parameterized suite has no banner case; this branch serves the failed-load test.
            // It only loads and never calls show.
            auto banner = network.createBanner(unit, network.fullWidthAdaptiveBannerSize(), AdPosition::Bottom);
            banner->onBannerAdLoaded += [&] { heard("loaded"); };
            banner->onBannerAdLoadFailed += [&](const AdError& e) { heard("failed to load: " + e.message); };
            banner->loadAd();
            rig.frames(3);
            break;
        }
    }
    return heard.list();
}

TEST_P(ScriptedShowOutcomes, EachScriptedEventReachesItsListenerOnceInOrderOnTheNetworksThread) {
    const ShowCase& c = GetParam();
    // Scripts one show with its events and no delay. The load is left unscripted, and the expected
    // "loaded" relies on such a load succeeding.
    network->scriptShows(c.format, {{c.script, 0}});
    Heard heard;
    auto told = loadAndShow(*network, rig, c.format, heard);
    std::vector<std::string> expected{"loaded"};
    // For the watched rewarded interstitial this gives loaded, presented, paid, earned, closed.
    // Comparing whole lists catches a missing, repeated or misplaced event alike.
    expected.insert(expected.end(), c.told.begin(), c.told.end());
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(heard.allOnThreadOtherThan(rig.mainThread));
    EXPECT_EQ(network->showCount(c.format), 1);
}

// The last argument names each instance after its case instead of its index. Two of the rewarded
// cases differ only in order: the reward may come before or after the close, and listeners must
// hear it just as scripted.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ScriptedShowOutcomes,
    ::testing::Values(
        ShowCase{"InterstitialCloses", AdFormat::Interstitial, {AdEvent::Closed}, {"closed"}},
        ShowCase{"InterstitialFailsToShow", AdFormat::Interstitial, {AdEvent::FailedToShow}, {"failed to show"}},
        ShowCase{"RewardedEarnedThenClosed", AdFormat::Rewarded, {AdEvent::Earned, AdEvent::Closed}, {"earned", "closed"}},
        ShowCase{"RewardedClosedEarly", AdFormat::Rewarded, {AdEvent::Closed}, {"closed"}},
        ShowCase{"RewardedEarnedAfterTheClose", AdFormat::Rewarded, {AdEvent::Closed, AdEvent::Earned}, {"closed", "earned"}},
        ShowCase{"RewardedFailsToShow", AdFormat::Rewarded, {AdEvent::FailedToShow}, {"failed to show"}},
        ShowCase{"RewardedInterstitialWatched", AdFormat::RewardedInterstitial,
                 {AdEvent::Presented, AdEvent::Paid, AdEvent::Earned, AdEvent::Closed},
                 {"presented", "paid", "earned", "closed"}},
        ShowCase{"RewardedInterstitialPaidButDismissedEarly", AdFormat::RewardedInterstitial,
                 {AdEvent::Presented, AdEvent::Paid, AdEvent::Closed}, {"presented", "paid", "closed"}},
        ShowCase{"RewardedInterstitialFailsToPresent", AdFormat::RewardedInterstitial, {AdEvent::FailedToShow},
                 {"failed to show"}}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(PrimaryAdNetworkTest, AFailedLoadOfEachKindIsToldOnceWithItsErrorAndNothingShows) {
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial}) {
        SCOPED_TRACE(toString(format));
        // The scripted message has to reach the listener unchanged, as "failed to load: No fill
        // here". The four kinds share one network, so scripts and counts are kept per format.
        network->scriptLoads(format, {{false, "No fill here", 0}});
        Heard heard;
        auto told = loadAndShow(*network, rig, format, heard);
        EXPECT_EQ(told, std::vector<std::string>{"failed to load: No fill here"});
        EXPECT_TRUE(heard.allOnThreadOtherThan(rig.mainThread));
        EXPECT_EQ(network->showCount(format), 0);
    }
}

TEST_F(PrimaryAdNetworkTest, ANewLoadSupersedesOneUnderWaySoTheAdTellsLoadedOnce) {
    // The first load would answer after 0.5 s and the second after 0.2 s. Sixty frames run past
    // both, so an answer left over from the first would raise the count to 2. Both requests still
    // add to the load count.
    network->scriptLoads(AdFormat::Rewarded, {{true, "", 0.5}, {true, "", 0.2}});
    auto ad = network->createRewardedAd("unit/0000000003");
    std::atomic<int> loaded{0};
    ad->onAdLoaded += [&] { ++loaded; };
    ad->load();
    ad->load();
    rig.frames(60);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(network->loadCount(AdFormat::Rewarded), 2);
}

TEST_F(PrimaryAdNetworkTest, ShowingAnAdThatIsNotLoadedFailsToShowAndNeverCloses) {
    // A ten second load cannot finish within the three frames below, so the show is certain to
    // meet an ad that is not loaded. A refused show does not add to the show count.
    network->scriptLoads(AdFormat::Interstitial, {{true, "", 10}});
    auto ad = network->createInterstitial("unit/0000000004");
    Heard heard;
    ad->onAdFailedToShow += [&](const AdError&) { heard("failed to show"); };
    ad->onAdClosed += [&] { heard("closed"); };
    ad->load();
    ad->show();
    rig.frames(3);
    EXPECT_EQ(heard.list(), std::vector<std::string>{"failed to show"});
    EXPECT_EQ(network->showCount(AdFormat::Interstitial), 0);
}

TEST_F(PrimaryAdNetworkTest, ADestroyedAdTellsNothingMore) {
    // The events are due one second after the show, and the ad is destroyed at once. Ninety frames
    // run past that moment, so an event that survived the destroy would be heard.
    network->scriptShows(AdFormat::Rewarded, {{{AdEvent::Earned, AdEvent::Closed}, 1.0}});
    auto ad = network->createRewardedAd("unit/0000000005");
    Heard heard;
    ad->onUserEarnedReward += [&](const Reward&) { heard("earned"); };
    ad->onAdClosed += [&] { heard("closed"); };
    ad->load();
    rig.step();
    ad->show();
    ad->destroy();
    rig.frames(90);
    EXPECT_TRUE(heard.list().empty());
}

TEST_F(PrimaryAdNetworkTest, AGameThatReloadsFromInsideTheClosedEventGetsTheNewAdNextFrame) {
    auto first = network->createRewardedAd("unit/0000000006");
    // Keeps the new ad alive after the closed handler returns, because the handler's own pointer
    // ends with it.
    std::shared_ptr<RewardedAd> second;
    std::mutex mutex;
    std::atomic<int> secondLoaded{0};
    first->onAdClosed += [&] {
        auto next = network->createRewardedAd("unit/0000000006");
        // Runs a frame after the enclosing handler has returned, so it may use only variables of
        // the test by reference, not the handler's local pointer.
        next->onAdLoaded += [&] { ++secondLoaded; };
        next->load();
        std::lock_guard lock(mutex);
        second = next;
    };
    first->load();
    rig.step();
    first->show();
    rig.step();  // closed at this frame's end; the new load is asked on the network's thread
    // A load asked for while the frame's answers are being given is not answered in that same
    // frame; it takes the next step.
    EXPECT_EQ(secondLoaded, 0);
    rig.step();
    EXPECT_EQ(secondLoaded, 1);
}

TEST_F(PrimaryAdNetworkTest, ABannerReportsNoSizeUntilItHasLoadedAndItsShowAndHideWorkFromAnyThread) {
    network->setScreenWidth(1080);
    AdSize size = network->fullWidthAdaptiveBannerSize();
    // The adaptive size follows the screen: 1080 pixels of width give a height of 168.
    EXPECT_EQ(size, (AdSize{1080, 168}));
    auto banner = network->createBanner("unit/0000000007", size, AdPosition::Bottom);
    banner->onBannerAdLoaded += [&] { banner->show(); };  // as a game does, on the network's thread
    banner->loadAd();
    EXPECT_EQ(banner->getWidthInPixels(), 0);
    EXPECT_EQ(banner->getHeightInPixels(), 0);
    rig.step();
    EXPECT_EQ(banner->getWidthInPixels(), 1080);
    EXPECT_EQ(banner->getHeightInPixels(), 168);
    EXPECT_TRUE(banner->isOnScreen());
    // Joined at once, so the hide has finished before the check, and the captured references stay
    // valid.
    std::thread([&] { banner->hide(); }).join();
    EXPECT_FALSE(banner->isOnScreen());
}

}  // namespace
