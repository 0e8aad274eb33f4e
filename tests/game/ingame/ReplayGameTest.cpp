/*
 * Checks the seconds countdown on its own, then the revival offer that runs on it, from the panel
 * being shown to the ad's outcome. The first fixture builds a bare countdown with a label and
 * steps time by hand, so that ticks, end and text can be compared frame by frame. The second
 * places the game HUD and switches its revival panel on, while the scripted ads and the controller
 * record what was called on them. The tests step the frames themselves, so a check right after a
 * call sees that call's immediate effect.
 */
#include "game/ingame/ReplayGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ingame/GameUI.h"
#include "game/ingame/TimeCountDown.h"
#include "game/ui/AlphaLoading.h"

using engine::GameObject;
using game::ReplayGame;
using game::TimeCountDown;
using ingame_test::InGameFixture;
using ingame_test::ScriptedAds;

namespace {

class TimeCountDownTest : public ::testing::Test, public InGameFixture {
protected:
    TimeCountDown* widget(float sceneTime = 0) {
        GameObject* object = GameObject::Create("Count");
        // The object stays inactive until its label and time are set, so both are in place when it
        // is switched on.
        object->SetActive(false);
        label = object->AddComponent<engine::Text>();
        auto* count = object->AddComponent<TimeCountDown>();
        count->time = sceneTime;
        object->SetActive(true);
        frames(1);  // its first frame: a run asked for earlier would start again there
        return count;
    }
    // Points at the label of the widget made last; another call to widget() replaces it.
    engine::Text* label = nullptr;
};

TEST_F(TimeCountDownTest, ThreeSecondsReadThreeTwoOneZeroThenEndTheFrameAfterTheTimeRunsOut) {
    TimeCountDown* count = widget();
    std::vector<std::string> shown;
    std::vector<int> ticks;
    int ends = 0;
    // Adding the flag instead of 1 means ends reaches 1 only if the end callback was passed true.
    count->StartRun(3, [&](bool ended) { ends += ended; }, [&](int s) { ticks.push_back(s); });
    EXPECT_EQ(label->text, "3") << "at once, before the first frame";
    EXPECT_EQ(count->GetTime(), 3);
    shown.push_back(label->text);
    // If neither moment came, both would stay -1 and the later check would fail, since -1 is not
    // -1 + 1.
    int zeroFrame = -1, endFrame = -1;
    // Frames of 17 ms: steps come a little over a second apart, as on a device.
    for (int frame = 0; frame < 300 && ends == 0; ++frame) {
        // 59 frames of 0.017 s make 1.003 s, so three such steps use 3.009 s, just past the 3 s
        // run. The 300 frames give the loop 5.1 s before it gives up.
        test.step(0.017);
        if (label->text != shown.back()) shown.push_back(label->text);
        if (zeroFrame < 0 && label->text == "0") zeroFrame = frame;
        if (ends > 0) endFrame = frame;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(endFrame, zeroFrame + 1) << "the step that showed 0 took the time below 0";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(count->isRunning);

    // A run may be started with neither callback.
    count->StartRun(3, nullptr, nullptr);
    test.step(1.02);
    EXPECT_EQ(count->GetTime(), 1) << "1.98 s left reads 1";
}

TEST_F(TimeCountDownTest, TheLabelNeverShowsANumberBelowZeroAndStopCallsNothing) {
    TimeCountDown* count = widget();
    int ends = 0;
    count->StartRun(1, [&](bool) { ++ends; }, nullptr);
    // 2.5 s against a 1 s run would leave -1.5, yet the label has to stop at 0; the end follows on
    // the next frame.
    test.step(2.5);  // one late frame
    EXPECT_EQ(label->text, "0");
    test.step(kFrame);
    EXPECT_EQ(ends, 1);

    count->StartRun(3, [&](bool) { ++ends; }, nullptr);
    seconds(1.5);
    // Half of the 3 s run is left here, so the 5 s that follow would reach its end if Stop did not
    // hold. The count of 1 comes from the first run.
    count->Stop();
    seconds(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(label->text, "2");
}

TEST_F(TimeCountDownTest, AnEndThatStartsAgainKeepsCounting) {
    TimeCountDown* count = widget();
    int ends = 0;
    // Named so that the callback can pass itself on. It starts a run from inside the end of the
    // previous one, so the widget must not clear its running state after making that call. Ends 1
    // and 2 start another 1 s run and end 3 does not, well within the 10 s.
    std::function<void(bool)> again = [&](bool) {
        if (++ends < 3) count->StartRun(1, again, nullptr);
    };
    count->StartRun(1, again, nullptr);
    seconds(10);
    EXPECT_EQ(ends, 3);
}

TEST_F(TimeCountDownTest, DurationsAndASceneTimeThatStartsByItself) {
    struct Case {
        bool isTimeFormat;
        const char* shown;
    };
    // 3725 s is 1 x 3600 + 2 x 60 + 5. Without the time format the same value is written as plain
    // seconds; prefix and suffix wrap both forms.
    for (const Case& c : std::vector<Case>{{true, "<1h 2m 5sec>"}, {false, "<3725>"}}) {
        TimeCountDown* count = widget();
        count->prefix = "<";
        count->suffix = ">";
        count->isTimeFormat = c.isTimeFormat;
        count->StartRun(3725, nullptr, nullptr);
        EXPECT_EQ(label->text, c.shown);
    }
    TimeCountDown* scene = widget(2.7f);
    frames(1);
    EXPECT_TRUE(scene->isRunning);
    EXPECT_EQ(label->text, "2") << "whole seconds of the scene's time";
}

class ReplayGameTest : public ::testing::Test, public InGameFixture {
protected:
    void SetUp() override {
        hud = place("ingame/GameHud");
        ASSERT_NE(hud, nullptr);
        panel = hud->Find("RevivalPanel");
        ASSERT_NE(panel, nullptr);
        offer = panel->GetComponent<ReplayGame>();
        ASSERT_NE(offer, nullptr);
        frames(1);
    }
    std::string shown() const { return offer->timeCountDown->text->text; }
    // Counts the request made when the offer runs out, which is recorded under a different name
    // from the revive button's ShowRewardedAd.
    int asked() const { return ads->count("ShowRewardedInterstitialAd"); }

    GameObject* hud = nullptr;
    GameObject* panel = nullptr;
    ReplayGame* offer = nullptr;
};

TEST_F(ReplayGameTest, TheOfferEndsInTheAdWhoseOutcomeRevivesOrEndsTheSong) {
    struct Case {
        ScriptedAds::Rewarded outcome;
        const char* call;
    };
    for (const Case& c : std::vector<Case>{{ScriptedAds::Rewarded::Success, "Revival"},
                                           {ScriptedAds::Rewarded::Failure, "gameOver"},
                                           {ScriptedAds::Rewarded::Skip, "gameOver"}}) {
        controller->calls.clear();
        ads->calls.clear();
        ads->rewarded = c.outcome;
        // The outcome is held back until resolve(), so the checks in between see the panel already
        // off while the controller has heard nothing.
        ads->holdRewardedInterstitial = true;
        panel->SetActive(true);
        EXPECT_EQ(shown(), "3");
        // 2.9 s is just short of the 3 s offer; the next 1.2 s make 4.1 s, which leaves room for
        // steps slightly longer than a second.
        seconds(2.9);
        EXPECT_EQ(asked(), 0);
        EXPECT_TRUE(panel->activeSelf());
        seconds(1.2);
        EXPECT_EQ(asked(), 1);
        EXPECT_FALSE(panel->activeSelf()) << "off right after the request";
        EXPECT_TRUE(controller->calls.empty());
        game::AlphaLoading::Instance()->StartLoading();  // as the ad service does for its ad
        ads->resolve();
        EXPECT_EQ(controller->calls, std::vector<std::string>{c.call});
        // Longer than a whole countdown, so a run left going would ask for a second ad here.
        seconds(4);
        EXPECT_EQ(asked(), 1);
        EXPECT_EQ(game::AlphaLoading::Current(), nullptr) << "every outcome ends the overlay";
    }
}

TEST_F(ReplayGameTest, WithoutAReadyAdOrOnSkipTheSongEndsOnceAndNoAdIsAsked) {
    ads->rewardedInterstitialReady = false;
    // No frame is stepped before the checks, so the panel has to switch itself off during this
    // very call.
    panel->SetActive(true);
    EXPECT_FALSE(panel->activeSelf()) << "off in the same frame";
    EXPECT_EQ(controller->count("gameOver"), 1);
    seconds(5);
    EXPECT_EQ(controller->count("gameOver"), 1) << "the countdown's end never comes";

    controller->calls.clear();
    ads->rewardedInterstitialReady = true;
    panel->SetActive(true);
    // Halfway through the 3 s, so the skip has to stop a countdown that is still running.
    seconds(1.5);
    hud->Find("RevivalPanel/Box/SkipButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    seconds(5);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"gameOver"});
    EXPECT_EQ(asked(), 0);
}

TEST_F(ReplayGameTest, TheReviveButtonStopsTheCountdownSoOnlyOneAdIsAsked) {
    panel->SetActive(true);
    seconds(1);
    // The call goes to the HUD's component and not to the offer, so it has to reach the countdown
    // and stop it with about 2 s left.
    hud->GetComponent<game::GameUI>()->ShowAdsRewardToRevival();
    seconds(5);
    EXPECT_EQ(ads->count("ShowRewardedAd(hideLoading)"), 1);
    EXPECT_EQ(asked(), 0);
}

}  // namespace
