/*
 * Runs a small state machine frame by frame and checks which state the animator is in, how far it
 * has played and what pose it gives the object. SetUp writes the controller and its idle clip as
 * content files, so they must exist before singer() loads them onto a new object. Most tests then
 * set triggers or floats, step the engine and read the state back; a trigger takes effect in the
 * next step, not at the call. The remaining tests look at loading itself: the list of clips, the
 * messages for faulty controllers and an animator described in a prefab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// A singer's state machine: idle on a loop whose speed follows the tempo, a short sing that
// returns to idle when its clip ends, and a long sing that waits for its end trigger.
constexpr const char* kSinger = R"({
  "parameters": [
    {"name": "Idle", "type": "trigger"}, {"name": "Sing0", "type": "trigger"}, {"name": "Sing1", "type": "trigger"},
    {"name": "SingLongStart0", "type": "trigger"}, {"name": "SingLongEnd0", "type": "trigger"},
    {"name": "IdleSpeed", "type": "float", "default": 1}, {"name": "SingLongSpeed0", "type": "float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "anim/idle", "speedParameter": "IdleSpeed"},
    {"name": "Sing0", "clip": {"length": 0.5, "curves": [{"path": "", "property": "position.y", "keys": [[0, 1], [0.5, 0]]}]}},
    {"name": "Sing1", "speed": 2, "clip": {"length": 0.5}},
    {"name": "SingLongStart0", "speedParameter": "SingLongSpeed0", "clip": {"length": 0.4, "loop": true}},
    {"name": "SingLongEnd0", "clip": {"length": 0.2}}
  ],
  "transitions": [
    {"from": "any", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "if"}]},
    {"from": "any", "to": "Sing0", "conditions": [{"parameter": "Sing0", "mode": "if"}]},
    {"from": "any", "to": "Sing1", "conditions": [{"parameter": "Sing1", "mode": "if"}]},
    {"from": "any", "to": "SingLongStart0", "conditions": [{"parameter": "SingLongStart0", "mode": "if"}]},
    {"from": "SingLongStart0", "to": "SingLongEnd0", "conditions": [{"parameter": "SingLongEnd0", "mode": "if"}]},
    {"from": "Sing0", "to": "Idle", "exitTime": 1},
    {"from": "Sing1", "to": "Idle", "exitTime": 1},
    {"from": "SingLongEnd0", "to": "Idle", "exitTime": 1}
  ]
})";

// The scale returns to its first value at 0.6 s, so the loop has no jump; the key at 0.3 s gives a
// pose that shows when the clip is half through.
constexpr const char* kIdleClip = R"({"length": 0.6, "loop": true,
  "curves": [{"path": "", "property": "scale", "keys": [[0, 1, 1, 1], [0.3, 1.2, 0.8, 1], [0.6, 1, 1, 1]]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAnimComponents();
        test.writeContent("anim/idle.anim", kIdleClip);
        test.writeContent("anim/singer.controller", kSinger);
    }
    // Each call makes a new object, so parameters and state start from the controller's defaults.
    // The animator enters its default state in the first step after this.
    Animator* singer() {
        GameObject* o = GameObject::Create("Singer");
        auto* a = o->AddComponent<Animator>();
        a->setController(Resources::Load<AnimatorController>("anim/singer"));
        return a;
    }
    std::string state(const Animator* a) const { return a->GetCurrentAnimatorStateInfo().name; }
    testing_support::TestEngine test;
};

TEST_F(AnimatorTest, SingTriggerPlaysTheSingStateAndTheClipsEndReturnsToIdle) {
    Animator* a = singer();
    test.step();
    EXPECT_EQ(state(a), "Idle");
    // The step that takes the transition shows the new state at time 0, so y is exactly the first
    // key's value, 1.
    a->SetTrigger("Sing0");
    test.step();
    EXPECT_EQ(state(a), "Sing0");
    EXPECT_FALSE(a->IsTriggerSet("Sing0"));  // the transition used it up
    EXPECT_FLOAT_EQ(a->gameObject()->transform().localPosition().y, 1);
    // After 29 frames the clip is at 29/60 s of 0.5 s, so y is 1 - 58/60 = 1/30. One more frame
    // reaches the end, where the exit time of 1 leads back to Idle.
    test.frames(29);
    EXPECT_EQ(state(a), "Sing0");
    EXPECT_NEAR(a->gameObject()->transform().localPosition().y, 1.0f / 30, 1e-4);
    test.step();  // 0.5 s of the sing clip
    EXPECT_EQ(state(a), "Idle");
}

TEST_F(AnimatorTest, StateSpeedAndItsMultiplierShortenTheStay) {
    struct Case {
        const char* trigger;
        float idleSpeed;
        int framesInState;
    };
    // Sing1 plays at speed 2: its 0.5 s clip is over in 15 frames. Idle's speed parameter
    // scales the idle loop: at 2 a 0.6 s loop comes round in 18 frames.
    const Case cases[] = {{"Sing0", 1, 30}, {"Sing1", 1, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        Animator* a = singer();
        a->SetTrigger(c.trigger);
        // This step only enters the state; the count starts after it. For both cases the trigger
        // and its state share a name, so the loop can compare the two.
        test.step();
        int frames = 0;
        // The limit of 100 ends the loop if the state is never left, and the count then fails the
        // check.
        while (state(a) == c.trigger && frames < 100) {
            test.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesInState);
        GameObject::Destroy(a->gameObject());
    }

    Animator* a = singer();
    a->SetFloat("IdleSpeed", 2);
    // Nine frames are 0.15 s; at a multiplier of 2 the clip advances 0.3 s, half of its 0.6 s.
    test.frames(9);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo();
    // The state's own speed and the parameter's value are reported apart, and the length is that
    // of the clip, not shortened by either.
    EXPECT_FLOAT_EQ(info.speed, 1);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 2);
    EXPECT_FLOAT_EQ(info.length, 0.6f);
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(a->gameObject()->transform().localScale().x, 1.2f, 1e-4);  // mid-loop pose
    // The factors multiply: 0.5 * 2 = 1, so 18 frames add 0.3 s, or another half loop. The
    // normalized time then reads 1, not 0, at the end of the first pass.
    a->setSpeed(0.5f);  // the whole animator at half speed: back to one loop per 0.6 s
    test.frames(18);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-4);
}

TEST_F(AnimatorTest, PendingTriggerWaitsForItsStateUnlessReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "left pending");
        Animator* a = singer();
        a->SetTrigger("SingLongEnd0");  // no transition from Idle uses it: it stays set
        test.frames(3);
        EXPECT_EQ(state(a), "Idle");
        EXPECT_TRUE(a->IsTriggerSet("SingLongEnd0"));
        if (reset) a->ResetTrigger("SingLongEnd0");
        a->SetTrigger("SingLongStart0");
        // A single transition is taken in this step, although the end trigger is already set; the
        // pending one is used in the next step.
        test.step();
        EXPECT_EQ(state(a), "SingLongStart0");
        test.step();
        EXPECT_EQ(state(a), reset ? "SingLongStart0" : "SingLongEnd0");
        // With the trigger left pending, the 0.2 s end clip is over after 12 frames and Idle
        // follows. After a reset the 0.4 s clip has passed its end in these 30 frames and must
        // still be looping.
        test.frames(30);  // a long sing loops until its end comes
        EXPECT_EQ(state(a), reset ? "SingLongStart0" : "Idle");
        GameObject::Destroy(a->gameObject());
    }
}

// Transitions from "any" include the state that is already playing. Had the second trigger not
// restarted it, the 0.5 s clip would have ended within the 29 frames that follow.
TEST_F(AnimatorTest, SameTriggerAgainRestartsTheState) {
    Animator* a = singer();
    a->SetTrigger("Sing0");
    test.frames(20);
    a->SetTrigger("Sing0");
    test.step();
    EXPECT_EQ(state(a), "Sing0");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0, 1e-6);
    test.frames(29);
    EXPECT_EQ(state(a), "Sing0");
}

TEST_F(AnimatorTest, ParametersAreLookedUpByExactNameAndUnknownOnesAreLoggedOnce) {
    testing_support::LogCapture log;
    Animator* a = singer();
    EXPECT_TRUE(a->HasParameter("Sing0"));
    EXPECT_FALSE(a->HasParameter("sing0"));
    EXPECT_FALSE(a->HasParameter("Sing7"));
    EXPECT_EQ(a->parameters().size(), 7u);
    a->SetTrigger("Sing7");
    a->SetTrigger("Sing7");
    // A setter of the wrong type must warn and leave the trigger unset; the Idle state at the end
    // of the test shows that it did not fire.
    a->SetFloat("Sing0", 1);  // a trigger, not a float
    EXPECT_FLOAT_EQ(a->GetFloat("IdleSpeed"), 1);
    // Counts the lines naming the parameter in quotes. The two SetTrigger calls and the
    // HasParameter query before them may leave one line between them.
    int unknown = 0;
    for (const auto& line : log.lines()) unknown += line.find("'Sing7'") != std::string::npos;
    EXPECT_EQ(unknown, 1);
    EXPECT_TRUE(log.contains("'Sing0' is not a float", LogLevel::Warning));
    test.step();
    EXPECT_EQ(state(a), "Idle");
}

// Clips come in the order of the states that use them. The first is named by its path because the
// state refers to a file; the others are written inline.
TEST_F(AnimatorTest, ControllerListsItsClipsWithTheirLengths) {
    auto controller = Resources::Load<AnimatorController>("anim/singer");
    ASSERT_TRUE(controller);
    const auto& clips = controller->animationClips();
    ASSERT_EQ(clips.size(), 5u);
    EXPECT_EQ(clips[0]->name(), "anim/idle");
    std::vector<float> lengths;
    for (const auto& c : clips) lengths.push_back(c->length());
    EXPECT_EQ(lengths, (std::vector<float>{0.6f, 0.5f, 0.5f, 0.4f, 0.2f}));
}

TEST_F(AnimatorTest, ReenabledAnimatorStartsAgainFromItsDefaultState) {
    Animator* a = singer();
    // This state loops and has no exit time, so finding Idle later can only come from the restart.
    a->SetTrigger("SingLongStart0");
    test.frames(5);
    EXPECT_EQ(state(a), "SingLongStart0");
    // Parameter values outlive the switch off and on, while the current state does not.
    a->SetFloat("IdleSpeed", 3);
    a->gameObject()->SetActive(false);
    test.frames(5);
    a->gameObject()->SetActive(true);
    test.step();
    EXPECT_EQ(state(a), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("IdleSpeed"), 3);
}

// A faulty transition must not cost the whole controller: it still loads, with both states. No
// default state is given in the text, so the first one, index 0, is expected.
TEST_F(AnimatorTest, ControllerMistakesAreLoggedWithTheFileAndTheRestWorks) {
    struct Case {
        const char* name;
        const char* transitions;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown state", R"([{"from": "Idle", "to": "Nowhere", "exitTime": 1}])", "unknown state"},
        {"mode against type", R"([{"from": "any", "to": "B", "conditions": [{"parameter": "Go", "mode": "greater"}]}])",
         "does not fit"},
        {"fires every frame", R"([{"from": "Idle", "to": "B"}])", "needs an exit time or a condition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the messages of earlier cases from satisfying its
        // checks.
        testing_support::LogCapture log;
        std::string text = std::string(R"({"parameters": [{"name": "Go", "type": "trigger"}],
            "states": [{"name": "Idle", "clip": {"length": 1}}, {"name": "B", "clip": {"length": 1}}],
            "transitions": )") + c.transitions + "}";
        // The index comes from the element's address, so the loop variable has to stay a reference
        // into the array. Separate paths, bad0 to bad2, keep each case from meeting a controller
        // loaded before.
        std::string path = std::string("anim/bad") + std::to_string(&c - cases);
        test.writeContent(path + ".controller", text);
        auto controller = Resources::Load<AnimatorController>(path);
        ASSERT_TRUE(controller);
        EXPECT_TRUE(log.contains(c.expected, LogLevel::Error));
        EXPECT_TRUE(log.contains(path + ".controller", LogLevel::Error));
        EXPECT_EQ(controller->states().size(), 2u);
        EXPECT_EQ(controller->defaultState(), 0);
    }
}

TEST_F(AnimatorTest, SceneDataNamesTheAnimatorAndItsController) {
    test.writeContent("anim/dancer.prefab", R"({"name": "Dancer",
        "components": [{"type": "Animator", "controller": "anim/singer", "speed": 2}]})");
    auto prefab = Resources::Load<Prefab>("anim/dancer");
    ASSERT_TRUE(prefab);
    GameObject* copy = GameObject::Instantiate(*prefab->root());
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The parameters are known before any frame has run, so a trigger can be set on a fresh copy
    // and is kept until the animator starts.
    EXPECT_TRUE(a->HasParameter("IdleSpeed"));
    EXPECT_FLOAT_EQ(a->speed(), 2);
    a->SetTrigger("Sing0");
    test.frames(2);  // it starts in the frame after it was made
    EXPECT_EQ(state(a), "Sing0");
}

}  // namespace
