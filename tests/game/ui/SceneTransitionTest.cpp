/*
 * Follows a screen change from the tap to the arrival: the transition covers the screen, waits,
 * asks a gate whether an ad will show, and loads the scene at once or when the ad closes.
 * RecordingGate plays the ad side and holds the close callback until the test calls it. Registered
 * builders append to loads(), so each test can check which scenes were built, and how often. Tests
 * with several cases end the overlay and make a new Screen after each one, because the old one
 * belonged to the scene that was left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PlayStats.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/SceneTransition.h"

using namespace engine;
using game::AlphaLoading;
using game::SceneTransition;

namespace {

// A stand-in for the ads manager's gate: records each request and answers as told.
struct RecordingGate {
    // With NoAd the gate answers false and never uses the close callback, so the transition must
    // go on from that answer alone. With AdShown it answers true and keeps the callback for later.
    enum Answer { NoAd, AdShown } answer = NoAd;
    int requests = 0;
    std::function<void()> close;  // the pending cbClose of an ad that is showing
    SceneTransition::Gate gate() {
        // The returned function holds a pointer to this object and is called only after the wait,
        // so the RecordingGate must live until then.
        return [this](std::function<void(bool)> cb, std::function<void()> cbClose) {
            ++requests;
            if (answer == NoAd) {
                cb(false);
            } else {
                cb(true);
                close = std::move(cbClose);
            }
        };
    }
};

// An empty component, there to give the transition calls a component to be started on.
struct Screen : Component {};

class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Builders outlive the test: names of their own, and a record that is not the fixture's.
        loads().clear();
        // The builder copies only the pointer, which stays valid after the loop because it points
        // to a string literal.
        for (const char* name : {"TransitionMenu", "TransitionList", "TransitionGame"})
            SceneManager::RegisterScene(name, [name](Scene&) { loads().push_back(name); });
        SceneManager::LoadScene("TransitionMenu");
        ui.step();
        // Loading the menu has itself been recorded, so the list is emptied again before the test
        // begins.
        loads().clear();
        screen = GameObject::Create("Screen")->AddComponent<Screen>();
    }
    std::string activeScene() { return SceneManager::GetActiveScene()->name(); }

    testing_support::OverlayFixture ui;
    Screen* screen = nullptr;
    static std::vector<std::string>& loads() {
        static std::vector<std::string> record;
        return record;
    }
};

TEST_F(SceneTransitionTest, AMenuCoversAtOnceWaitsOneSecondThenPassesTheGateFromTheSecondGameOn) {
    struct Case {
        int gamesPlayed;
        RecordingGate::Answer answer;
        int gateRequests;
        bool loadsBeforeClose;
    };
    const std::vector<Case> cases = {
        {0, RecordingGate::AdShown, 0, true},  // too early for an interstitial: straight on
        {1, RecordingGate::AdShown, 0, true},
        {2, RecordingGate::NoAd, 1, true},
        {5, RecordingGate::AdShown, 1, false},  // the scene waits for the ad to close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gamesPlayed);
        game::PlayStats::SetGamePlayCount(c.gamesPlayed);
        loads().clear();
        RecordingGate ads;
        ads.answer = c.answer;
        // A new transition for each case, because one that has already left a screen refuses
        // further calls.
        SceneTransition transition;
        ASSERT_TRUE(transition.LeaveMenu(*screen, "TransitionList", ads.gate()));
        ASSERT_NE(AlphaLoading::Current(), nullptr);  // covered before any wait
        // The overlay exists at once but starts fully transparent.
        EXPECT_EQ(AlphaLoading::Current()->bg->color.a, 0.0f);
        // 59 frames are 0.983 s, just short of the one second wait; the two steps further down
        // make 61 frames, or 1.017 s.
        ui.step(59);
        EXPECT_EQ(ads.requests, 0);
        EXPECT_TRUE(loads().empty());
        ui.step(2);
        EXPECT_EQ(ads.requests, c.gateRequests);
        EXPECT_EQ(!loads().empty(), c.loadsBeforeClose);
        // Set only when the gate was asked and showed an ad, which here is the case of 5 games.
        // The first two cases never reach the gate, although their answer is AdShown.
        if (ads.close) {
            ui.step(30);
            EXPECT_TRUE(loads().empty());
            ads.close();
            ui.step();
        }
        EXPECT_EQ(loads(), (std::vector<std::string>{"TransitionList"}));
        EXPECT_EQ(activeScene(), "TransitionList");
        // The overlay lives on into the arriving scene, which ends it.
        EXPECT_NE(AlphaLoading::Current(), nullptr);
        AlphaLoading::Instance()->EndLoading();
        // Gives the overlay time to fade and go, so the next case cannot pass its check for a
        // cover on the strength of this one.
        ui.step(40);
        screen = GameObject::Create("Screen")->AddComponent<Screen>();
    }
}

TEST_F(SceneTransitionTest, LaterStartTapsOfTheSameScreenAreIgnored) {
    game::PlayStats::SetGamePlayCount(9);
    RecordingGate ads;
    SceneTransition transition;
    EXPECT_TRUE(transition.LeaveMenu(*screen, "TransitionList", ads.gate()));
    ui.step(20);
    // 20 frames in, the first departure is still waiting. Even a call with no wait and no gate is
    // refused, so the first target stands.
    EXPECT_FALSE(transition.LeaveMenu(*screen, "TransitionGame", ads.gate()));
    EXPECT_FALSE(transition.Leave(*screen, "TransitionGame", 0, nullptr));
    ui.step(60);
    EXPECT_EQ(ads.requests, 1);
    EXPECT_EQ(loads(), (std::vector<std::string>{"TransitionList"}));
}

TEST_F(SceneTransitionTest, AGateThatAnswersTwiceLoadsOnce) {
    SceneTransition transition;
    transition.Leave(*screen, "TransitionGame", 0.6f, [](std::function<void(bool)> cb, std::function<void()> cbClose) {
        // Both callbacks run within one gate call, and either alone would be enough to load the
        // scene.
        cb(false);
        cbClose();
    });
    // 40 frames are 0.667 s, past the 0.6 s wait.
    ui.step(40);
    ui.step();
    EXPECT_EQ(loads(), (std::vector<std::string>{"TransitionGame"}));
}

TEST_F(SceneTransitionTest, TheNextSongIsHeldUntilTheGateLetsItThroughAndEachAnswerCoversAgain) {
    struct Case {
        RecordingGate::Answer answer;
    };
    for (const Case c : {Case{RecordingGate::NoAd}, Case{RecordingGate::AdShown}}) {
        SCOPED_TRACE(int(c.answer));
        loads().clear();
        auto op = SceneManager::LoadSceneAsync("TransitionGame");
        // Switched off before a frame runs, so the loaded scene is held back and cannot replace
        // the screen before the gate has answered.
        op->allowSceneActivation = false;
        RecordingGate ads;
        ads.answer = c.answer;
        int musicStops = 0;
        SceneTransition transition;
        ASSERT_TRUE(transition.LeaveToLoadedScene(*screen, op, SceneTransition::kNextSongWaitSeconds,
                                                  [&] { ++musicStops; }, ads.gate()));
        // 35 frames are 0.583 s, so the wait is not over: the music plays on and the scene is
        // still held.
        ui.step(35);
        EXPECT_EQ(musicStops, 0);
        EXPECT_FALSE(op->allowSceneActivation);
        ui.step(2);  // past 0.6 s
        EXPECT_EQ(musicStops, 1);
        EXPECT_EQ(ads.requests, 1);
        if (c.answer == RecordingGate::AdShown) {
            EXPECT_FALSE(op->allowSceneActivation);
            // The ads manager ends the overlay as the ad closes; the close covers it again.
            AlphaLoading::Instance()->EndLoading();
            ads.close();
            // 60 frames are longer than the 40 that the end of each case allows for an ended
            // overlay to go, so a cover still standing at full alpha was put up by the close.
            ui.step(60);
            EXPECT_NE(AlphaLoading::Current(), nullptr) << "the overlay went with the ad";
            EXPECT_FLOAT_EQ(AlphaLoading::Current()->bg->color.a, 1.0f);
        }
        EXPECT_TRUE(op->allowSceneActivation);
        ui.step(2);
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(loads(), (std::vector<std::string>{"TransitionGame"}));
        AlphaLoading::Instance()->EndLoading();
        ui.step(40);
        screen = GameObject::Create("Screen")->AddComponent<Screen>();
    }
}

}  // namespace
