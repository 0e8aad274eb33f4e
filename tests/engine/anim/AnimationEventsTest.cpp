/*
 * Checks that events written into a clip call the component methods registered under their names,
 * on the right frame and in the right order. play() writes a controller with the clip pasted in
 * and puts it on an object beside the component that answers. The handlers append what they heard
 * and the frame number to one shared list, which the tests compare through whats() and frames()
 * after stepping the engine. The list is global because the handlers hold no link to the fixture,
 * so it has to be emptied before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Heard {
    std::string what;
    int64_t frame;
};
std::vector<Heard> heard;

struct StageTool : Component {
    void FocusCharacter(int which) { heard.push_back({"focus " + std::to_string(which), Time::frameCount()}); }
    void PlaySound(const AnimationEvent& e) { heard.push_back({"sound " + e.objectReference, Time::frameCount()}); }
    virtual void Flash() { heard.push_back({"flash", Time::frameCount()}); }
};
struct LoudStageTool : StageTool {
    void Flash() override { heard.push_back({"loud flash", Time::frameCount()}); }
};
struct Hider : Component {
    void Hide() {
        heard.push_back({"hide", Time::frameCount()});
        gameObject()->SetActive(false);
    }
};

class AnimationEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        registerAnimComponents();
        // The StageTool handlers cover three signatures: one takes the event's int, one the whole
        // event, one nothing.
        AnimationEvents::Register("FocusCharacter", &StageTool::FocusCharacter);
        AnimationEvents::Register("PlaySound", &StageTool::PlaySound);
        AnimationEvents::Register("Flash", &StageTool::Flash);
        AnimationEvents::Register("Hide", &Hider::Hide);
    }
    // An object with an animator playing one state with this clip; frames counted from the
    // first frame in which it plays.
    template <class Tool = StageTool>
    Animator* play(const std::string& clip, float speed = 1) {
        test.writeContent("anim/events.controller",
                          R"({"states": [{"name": "Opening", "speed": )" + std::to_string(speed) + R"(, "clip": )" +
                              clip + "}]}");
        // Each call writes to the same path, so loaded resources are dropped first to make Load
        // read the new text.
        Resources::UnloadAll();
        GameObject* o = GameObject::Create("Opening");
        o->AddComponent<Tool>();
        auto* a = o->AddComponent<Animator>();
        a->setController(Resources::Load<AnimatorController>("anim/events"));
        // The animator first plays in the next step, which frames() then reports as frame 1.
        firstFrame = Time::frameCount() + 1;
        return a;
    }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.what);
        return out;
    }
    std::vector<int64_t> frames() const {
        std::vector<int64_t> out;
        for (const auto& h : heard) out.push_back(h.frame - firstFrame + 1);
        return out;
    }
    testing_support::TestEngine test;
    int64_t firstFrame = 0;
};

// At 60 frames a second the event at 0.25 s falls on frame 15 and the one at 1 s on frame 60; an
// event at 0 fires in the first frame.
TEST_F(AnimationEventsTest, EventsCallTheirHandlersOnTheFrameTheirTimeIsReached) {
    play(R"({"length": 1, "events": [
        {"time": 0, "function": "FocusCharacter", "int": 1},
        {"time": 0.25, "function": "PlaySound", "object": "Audio/whoosh"},
        {"time": 0.5, "function": "FocusCharacter", "int": 2},
        {"time": 1, "function": "FocusCharacter", "int": 0}]})");
    test.frames(100);
    EXPECT_EQ(whats(), (std::vector<std::string>{"focus 1", "sound Audio/whoosh", "focus 2", "focus 0"}));
    EXPECT_EQ(frames(), (std::vector<int64_t>{1, 15, 30, 60}));  // the clip holds its end: nothing again
}

TEST_F(AnimationEventsTest, StateSpeedBringsEventsEarlierAndLoopsRepeatThem) {
    // At speed 2 the event is reached after 0.125 s, or 7.5 frames, so it fires on frame 8. One
    // pass of the loop takes 15 frames, which gives 23 and 38.
    play(R"({"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Flash"}]})", 2);
    test.frames(45);
    EXPECT_EQ(frames(), (std::vector<int64_t>{8, 23, 38}));  // every 0.25 s, the first at 0.125 s
}

// Flash is registered through the base class; as it is virtual, the member pointer calls the
// override.
TEST_F(AnimationEventsTest, DerivedComponentGetsItsOwnHandlerAndUnknownNamesAreLogged) {
    testing_support::LogCapture log;
    play<LoudStageTool>(R"({"length": 0.2, "events": [{"time": 0.1, "function": "Flash"},
                                                       {"time": 0.1, "function": "Dance"}]})");
    test.frames(20);
    EXPECT_EQ(whats(), (std::vector<std::string>{"loud flash"}));
    EXPECT_TRUE(log.contains("the event 'Dance' at 0.1", LogLevel::Warning));
    EXPECT_TRUE(log.contains("'anim/events/Opening'", LogLevel::Warning));  // the clip's name
}

// Both events fall on the same frame. The first switches the object off, so the second must not be
// called although its time has come too.
TEST_F(AnimationEventsTest, HandlerThatHidesTheObjectStopsTheRestOfTheStep) {
    Animator* a = play<Hider>(R"({"length": 1, "events": [{"time": 0.1, "function": "Hide"},
                                                           {"time": 0.1, "function": "Hide"}]})");
    test.frames(10);
    EXPECT_EQ(whats(), (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

}  // namespace
