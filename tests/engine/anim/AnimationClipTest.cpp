/*
 * Plays animation clips written as JSON on small scenes and checks the pose after a known number
 * of frames. Simple components stand in for the drawables, and registerStandIns tells
 * AnimationBindings how to find, read and write them. The fixture's animate wraps a clip in a
 * controller with a single state and gives it to an Animator, which then plays it as the test
 * engine steps. The tests cover blended and stepped curves, sprite frames, looping, and the
 * reports for faulty clips or missing objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Stand-ins for drawables: a tinted thing, a faded group and a sprite shower.
struct Tint : Component {
    Color color = Color::white();
};
struct Group : Component {
    float alpha = 1;
};
struct Frame : Component {
    std::string shown;
};

// Each target is a set of functions: one finds the component on an object, returning null when it
// has none, and the others read or write it. The static_casts rely on being given the component
// that the same target's finder returned.
void registerStandIns() {
    AnimationBindings::addColorTarget({"Tint", [](GameObject& o) -> Component* { return o.GetComponent<Tint>(); },
                                       [](const Component& c) { return static_cast<const Tint&>(c).color; },
                                       [](Component& c, Color v) { static_cast<Tint&>(c).color = v; }});
    AnimationBindings::addAlphaTarget({"Group", [](GameObject& o) -> Component* { return o.GetComponent<Group>(); },
                                       [](const Component& c) { return static_cast<const Group&>(c).alpha; },
                                       [](Component& c, float v) { static_cast<Group&>(c).alpha = v; }});
    AnimationBindings::addSpriteTarget(
        {"Frame", [](GameObject& o) -> Component* { return o.GetComponent<Frame>(); },
         [](const std::string& path) { return std::static_pointer_cast<void>(std::make_shared<std::string>(path)); },
         [](Component& c, const std::shared_ptr<void>& s) {
             // The loader above makes a shared string of the path and passes it as
             // shared_ptr<void>, so the cast back must name the same type. The shown "sprite" is
             // then simply its path, which a test can compare.
             static_cast<Frame&>(c).shown = s ? *static_cast<std::string*>(s.get()) : "";
         }});
}

class AnimationClipTest : public ::testing::Test {
protected:
    // Runs before every test, after the engine member has been constructed.
    void SetUp() override {
        registerAnimComponents();
        registerStandIns();
    }
    // The clip is pasted into the JSON as text, so it must be a complete object. State "A" is the
    // only one, and the tests start it by nothing more than stepping the engine.
    Animator* animate(GameObject* o, const char* clip) {
        auto data = nlohmann::json::parse(std::string(R"({"states": [{"name": "A", "clip": )") + clip + "}]}");
        auto* a = o->AddComponent<Animator>();
        a->setController(AnimatorController::fromJson(data, "test", "test"));
        return a;
    }
    testing_support::TestEngine test;
};

TEST_F(AnimationClipTest, CurvesPoseTheObjectAndItsDescendants) {
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm", root);
    GameObject* hand = GameObject::Create("Hand", arm);
    GameObject* glow = GameObject::Create("Glow", root);
    // Switched off before the clip starts, so the test also shows that curves reach an inactive
    // object, both to write its alpha and to switch it on.
    glow->SetActive(false);
    hand->AddComponent<Tint>();
    glow->AddComponent<Group>();
    // Paths are relative to the animated object: an empty one is the object itself, and "Arm/Hand"
    // is a child of its child. The first number of a key is its time, and the rest are the value.
    animate(root, R"({"length": 1, "curves": [
        {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 4, 2, 0]]},
        {"path": "Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]},
        {"path": "Arm/Hand", "property": "scale.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Arm/Hand", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 0.5]]},
        {"path": "Glow", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Glow", "property": "active", "keys": [[0, 0], [0.5, 1]]}]})");
    test.frames(15);  // 0.25 s
    // A quarter of the way between the keys: 4 x 0.25 = 1 and 2 x 0.25 = 0.5. The others follow
    // alike: 90 x 0.25 = 22.5, 1 + 2 x 0.25 = 1.5, and green falling from 1 to 0.75.
    EXPECT_EQ(root->transform().localPosition(), Vector3(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(arm->transform().localRotation(), 22.5f);
    EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(hand->GetComponent<Tint>()->color.g, 0.75f);
    EXPECT_FLOAT_EQ(glow->GetComponent<Group>()->alpha, 0.25f);
    EXPECT_FALSE(glow->activeSelf());  // flags step, they do not blend
    // Now 30 frames, or 0.5 s, which is the time of the key that switches the object on.
    test.frames(15);
    EXPECT_TRUE(glow->activeSelf());
    // 1.5 s in all, past the clip's length of 1 s. It does not loop, so the last keys' values
    // stay.
    test.frames(60);  // held at the end
    EXPECT_EQ(root->transform().localPosition(), Vector3(4, 2, 0));
    EXPECT_EQ(hand->GetComponent<Tint>()->color, Color(1, 0, 0, 0.5f));
}

// The object has a Tint but no Group, so the alpha curve must change the colour's fourth part and
// leave red, green and blue as they were.
TEST_F(AnimationClipTest, AlphaCurveFadesTheColourWhenThereIsNoGroup) {
    GameObject* o = GameObject::Create("Label");
    o->AddComponent<Tint>()->color = Color(0.2f, 0.4f, 0.6f, 1);
    animate(o, R"({"length": 0.5, "curves": [{"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0]]}]})");
    test.frames(30);
    EXPECT_EQ(o->GetComponent<Tint>()->color, Color(0.2f, 0.4f, 0.6f, 0));
}

// At 10 frames a second the picture is the time within the loop divided by 0.1, rounded down. Step
// 3 is at 0.105 s and shows k/1; step 9 is at 0.315 s, which is 0.015 s into the second loop, and
// shows k/0 again.
TEST_F(AnimationClipTest, SpriteFramesFollowTheFrameRateAndLoop) {
    GameObject* o = GameObject::Create("Key");
    auto* frame = o->AddComponent<Frame>();
    animate(o, R"({"frameRate": 10, "loop": true, "sprites": [{"path": "", "frames": ["k/0", "k/1", "k/2"]}]})");
    std::vector<std::string> shown;
    for (int i = 0; i < 15; ++i) {
        // A multiple of 0.035 first meets a multiple of 0.1 at step 20, beyond the 15 taken here.
        test.step(0.035);  // off the frame boundaries, which float time cannot hit exactly
        shown.push_back(frame->shown);
    }
    // 0.1 s a frame, 0.3 s a loop.
    EXPECT_EQ(shown, (std::vector<std::string>{"k/0", "k/0", "k/1", "k/1", "k/1", "k/2", "k/2", "k/2", "k/0", "k/0",
                                               "k/0", "k/1", "k/1", "k/1", "k/2"}));
}

// Curve 0 names an unknown property, curve 1 has one value where a position needs more, and the
// event has nothing but a time. Each report gives the entry's place in its list, and only the
// rotation curve is left.
TEST_F(AnimationClipTest, ClipMistakesAreReportedAndTheRestOfTheClipKept) {
    testing_support::LogCapture log;
    auto clip = AnimationClip::fromJson(nlohmann::json::parse(R"({"curves": [
        {"path": "", "property": "wobble", "keys": [[0, 1]]},
        {"path": "", "property": "position", "keys": [[0, 1]]},
        {"path": "", "property": "rotation", "keys": [[0, 0], [0.8, 45]]}],
        "events": [{"time": 0.9}]})"), "c", "clip 'c'");
    EXPECT_TRUE(log.contains("clip 'c', curve 0: unknown property 'wobble'", LogLevel::Error));
    EXPECT_TRUE(log.contains("clip 'c', curve 1", LogLevel::Error));
    EXPECT_TRUE(log.contains("clip 'c', event 0", LogLevel::Error));
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip->length(), 0.8f);  // from the last key, as no length is given
}

TEST_F(AnimationClipTest, MissingObjectOfACurveIsLoggedOnceAndTheOthersStillPlay) {
    testing_support::LogCapture log;
    GameObject* o = GameObject::Create("Root");
    animate(o, R"({"length": 0.5, "loop": true, "curves": [
        {"path": "Gone", "property": "position.x", "keys": [[0, 0], [0.5, 1]]},
        {"path": "", "property": "position.y", "keys": [[0, 0], [0.5, 1]]}]})");
    // 1.25 s of a 0.5 s loop: two full rounds and half of a third, so y is 0.5. Playing several
    // rounds also gives the missing object the chance to be logged more than once.
    test.frames(75);
    EXPECT_NEAR(o->transform().localPosition().y, 0.5f, 1e-4);
    int lines = 0;
    // Adds 1 for each line that names the missing object, as the comparison gives a bool.
    for (const auto& l : log.lines()) lines += l.find("'Gone'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
