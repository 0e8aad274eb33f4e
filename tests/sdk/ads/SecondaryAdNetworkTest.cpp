/*
 * Checks two secondary ad networks: one that plays scripted results and one that runs timed house
 * ads through a display and a recording presenter. Both report to the same kind of listener, which
 * turns every call into a line of text and notes its frame and thread. The scripted fixture
 * registers and initializes in its constructor, while the house fixture waits for a call to start,
 * so that a test can change the settings first. From there a test shows a placement, runs frames
 * and compares the lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "sdk/ads/HouseSecondaryAds.h"
#include "sdk/ads/RecordingAdPresenter.h"
#include "sdk/ads/ScriptedSecondaryAds.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::ads;

namespace {

struct Listener : SecondaryAdListener {
    std::vector<std::string> heard;
    std::vector<int64_t> frames;
    std::vector<std::thread::id> threads;
    // The three lists grow together, so one index means the same call in each. There is no lock:
    // calls are expected on the main thread, which the first test checks.
    void note(std::string what) {
        heard.push_back(std::move(what));
        frames.push_back(engine::Time::frameCount());
        threads.push_back(std::this_thread::get_id());
    }
    void onAdsReady(const std::string& p) override { note("ready " + p); }
    void onAdsError(const std::string& m) override { note("error " + m); }
    void onAdsStart(const std::string& p) override { note("start " + p); }
    void onAdsFinish(const std::string& p, ShowResult r) override { note("finish " + p + " " + toString(r)); }
};

// As both a component and a listener, it lives and dies with its game object while the network
// still has it registered.
struct ListeningComponent : engine::Component, Listener {};

class ScriptedSecondaryAdsTest : public ::testing::Test {
protected:
    ScriptedSecondaryAdsTest() {
        sdk::Services::install(network);
        network->initialize("1234567", true);
        network->addListener(&listener);
    }
    sdk_testing::SdkTestRig rig;
    std::shared_ptr<ScriptedSecondaryAds> network = std::make_shared<ScriptedSecondaryAds>();
    Listener listener;
};

TEST_F(ScriptedSecondaryAdsTest, EachScriptedResultReachesTheListenerOnceOnTheMainThreadInTheNextFrame) {
    for (ShowResult result : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        SCOPED_TRACE(toString(result));
        // Assigning a fresh value empties the lists but keeps the object at the address the
        // network was given, so it need not be registered again.
        listener = Listener{};
        // Set in each round, so that no round depends on the readiness the previous show left
        // behind.
        network->setPlacementReady(SecondaryAdNetwork::kRewardedPlacement, true);
        network->scriptResults(SecondaryAdNetwork::kRewardedPlacement, {result});
        rig.step();
        int64_t shownOn = rig.frame();
        network->show(SecondaryAdNetwork::kRewardedPlacement);
        EXPECT_TRUE(listener.heard.empty()) << "never told inside show";
        rig.frames(3);
        std::vector<std::string> expected;
        // A failed show tells no start, only the finish with its result.
        if (result != ShowResult::Failed) expected.push_back("start rewardedVideo");
        expected.push_back(std::string("finish rewardedVideo ") + toString(result));
        EXPECT_EQ(listener.heard, expected);
        // Start and finish both come in the one frame after the show. Three frames were run, so a
        // late or repeated call would be seen.
        for (auto f : listener.frames) EXPECT_EQ(f, shownOn + 1);
        for (auto t : listener.threads) EXPECT_EQ(t, rig.mainThread);
    }
}

TEST_F(ScriptedSecondaryAdsTest, APlacementThatIsNotReadyFinishesAsFailed) {
    EXPECT_FALSE(network->isReady());
    network->show();
    rig.step();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"finish video failed"});
    // A refused show is not listed among the shown placements.
    EXPECT_TRUE(network->shown().empty());
}

TEST_F(ScriptedSecondaryAdsTest, ADestroyedListenerIsNeverCalled) {
    auto* object = engine::GameObject::Create("Ads");
    auto* component = object->AddComponent<ListeningComponent>();
    network->addListener(component);
    network->setPlacementReady("", true);
    network->show();
    engine::GameObject::Destroy(object);
    rig.frames(2);  // destroyed at the end of the first; told in the second
    // The component is gone by now and its lists can't be read, so the check is on the fixture's
    // own listener, which must still hear both calls.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start video", "finish video finished"}));
}

class HouseSecondaryAdsTest : public ::testing::Test {
protected:
    // The display comes first because the network is built on it. The listener is added before
    // initialize, so it can't miss an early call.
    void start(SecondaryAdSettings s) {
        display = std::make_shared<HouseAdDisplay>(presenter);
        network = std::make_shared<HouseSecondaryAds>(s, display);
        sdk::Services::install(display);
        sdk::Services::install(network);
        network->addListener(&listener);
        network->initialize(s.gameId, false);
    }
    // Loading begins once start-up is over, so the default placement is ready at 0.5 + 0.5 = 1.0 s
    // and the rewarded one at 0.5 + 1.0 = 1.5 s, which is frame 60 and frame 90 at 60 frames a
    // second.
    static SecondaryAdSettings quick() {
        SecondaryAdSettings s;
        s.initSeconds = 0.5;
        s.defaultPlacement.loadSeconds = 0.5;
        s.rewardedVideo.loadSeconds = 1.0;
        s.defaultPlacement.showSeconds = 2;
        s.rewardedVideo.showSeconds = 3;
        return s;
    }
    sdk_testing::SdkTestRig rig;
    std::shared_ptr<RecordingAdPresenter> presenter = std::make_shared<RecordingAdPresenter>();
    std::shared_ptr<HouseAdDisplay> display;
    std::shared_ptr<HouseSecondaryAds> network;
    Listener listener;
};

TEST_F(HouseSecondaryAdsTest, PlacementsReadyThemselvesAfterStartUpAndTheirLoadTime) {
    start(quick());
    rig.frames(30, 1.0 / 60);  // 0.5 s: started
    EXPECT_TRUE(network->isInitialized());
    EXPECT_FALSE(network->isReady());
    // Frame 61 in total, one past the 1.0 s mark, which leaves room for rounding in sums of 1/60.
    // The next run ends at frame 91, just past 1.5 s.
    rig.frames(31);
    EXPECT_TRUE(network->isReady());
    EXPECT_FALSE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    rig.frames(30);
    EXPECT_TRUE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

TEST_F(HouseSecondaryAdsTest, WatchedToTheEndFinishesClosedEarlyIsSkippedAndThePlacementReadiesAgain) {
    start(quick());
    rig.frames(100);
    ASSERT_TRUE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    listener.heard.clear();

    network->show(SecondaryAdNetwork::kRewardedPlacement);
    // Showing uses up the readiness at once, before any frame runs.
    EXPECT_FALSE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    ASSERT_TRUE(presenter->fullScreen);
    EXPECT_EQ(presenter->fullScreen->networkLabel, "partner");
    // One second into a three second show, so the close comes early and the result is skipped.
    rig.frames(60);
    display->pressClose();
    rig.step();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo skipped"}));

    // The placement loads again for 1.0 s after its show: 60 frames and one to spare.
    rig.frames(61);
    ASSERT_TRUE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    listener.heard.clear();
    network->show(SecondaryAdNetwork::kRewardedPlacement);
    // Three seconds are 180 frames, with two more for the finish to be told. The next readiness is
    // another second away and so can't appear in the list.
    rig.frames(182);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo finished"}));
}

TEST_F(HouseSecondaryAdsTest, APlacementWithoutFillReportsItsErrorAndNeverReadies) {
    auto s = quick();
    // Changed before start, because the network takes its settings when it is built.
    s.defaultPlacement.fill = false;
    s.defaultPlacement.error = "nothing to show";
    start(s);
    // Two seconds, past both load times. One placement's failure must not hold up the other, and
    // the order follows the times: the error at 1.0 s, the ready at 1.5 s.
    rig.frames(120);
    EXPECT_FALSE(network->isReady());
    EXPECT_TRUE(network->isReady(SecondaryAdNetwork::kRewardedPlacement));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"error video: nothing to show", "ready rewardedVideo"}));
}

}  // namespace
