/*
 * Feeds scripted key presses to a keyboard harness and checks which singing calls reach the
 * character it drives. Each table row schedules its keys, play() runs them, and the calls noted by
 * RecordingCharacter are compared in order with the expected ones. The rows share one scene, so
 * the loop resets the harness modes and the notes before each row. A second test runs the harness
 * with no character at all.
 */
#include "game/menus/TestCharacterController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ui/OverlayFixture.h"
#include "engine/scene/GameObject.h"
#include "game/play/LevelController.h"

using engine::GameObject;
using game::TestCharacterController;

namespace {

// A character that writes down the notes it is asked to sing.
class RecordingCharacter : public game::Character {
public:
    std::vector<std::string> calls;
    void Sing(int i) override { calls.push_back("Sing(" + std::to_string(i) + ")"); }
    void SingLongStart(int i) override { calls.push_back("SingLongStart(" + std::to_string(i) + ")"); }
    void SingLongEnd(int i) override { calls.push_back("SingLongEnd(" + std::to_string(i) + ")"); }
    void MissNote(int i) override { calls.push_back("MissNote(" + std::to_string(i) + ")"); }
};

struct KeyCase {
    const char* name;
    std::function<void(engine::ScriptedInput&)> keys;
    std::vector<std::string> calls;
};

class TestCharacterControllerTest : public ::testing::Test, public testing_support::OverlayFixture {
protected:
    void SetUp() override {
        GameObject::Create("LevelController")->AddComponent<game::LevelController>();
        // The inactive character is created before the singer, so a harness that took the first
        // character regardless of its state would fail the test's opening check.
        GameObject::Create("Inactive")->AddComponent<RecordingCharacter>()->gameObject()->SetActive(false);
        singer = GameObject::Create("Singer")->AddComponent<RecordingCharacter>();
        harness = GameObject::Create("Harness")->AddComponent<TestCharacterController>();
        step(2);
    }
    RecordingCharacter* singer = nullptr;
    TestCharacterController* harness = nullptr;
};

TEST_F(TestCharacterControllerTest, KeysDriveTheFirstActiveCharacterInTheModeInForce) {
    ASSERT_EQ(harness->character.get(), singer);
    // The rows fix the note numbers: left is 0, down 1, up 2 and right 3. With neither mode flag
    // set an arrow sings a long note, with a start on press and an end on release.
    const KeyCase cases[] = {
        {"LongNoteHeldThenReleased", [](auto& in) { in.key("left", 3); }, {"SingLongStart(0)", "SingLongEnd(0)"}},
        {"ModeChangeDuringAHoldSendsNoEnd",
         [](auto& in) {
             // The mode key goes down during the hold. By the time left is released the long-note
             // mode is over, so the started note gets no SingLongEnd(0).
             in.key("left", 4);
             in.key("1", 1, 2);
         },
         {"SingLongStart(0)"}},
        {"SingModeReleasesSendNothing",
         [](auto& in) {
             in.key("1");
             in.key("down", 2, 1);
         },
         {"Sing(1)"}},
        {"MissModeReleasesSendNothing",
         [](auto& in) {
             in.key("2");
             in.key("up", 2, 1);
         },
         {"MissNote(2)"}},
        {"OneAndTwoInOneFrameMeanMissMode",
         [](auto& in) {
             in.key("1");
             in.key("2");
             in.key("right", 1, 1);
         },
         {"MissNote(3)"}},
        {"AnArrowWithAModeKeyUsesTheNewMode",
         [](auto& in) {
             // Both keys go down together and the result is Sing(0), not SingLongStart(0), so the
             // mode has to be updated before the arrows are read.
             in.key("1");
             in.key("left");
         },
         {"Sing(0)"}},
        {"LeftAndRightInOneFrameInSingMode",
         [](auto& in) {
             in.key("1");
             // Right is scripted before left, yet Sing(0) is expected first: calls within a frame
             // follow the note numbers, not the order of scripting.
             in.key("right", 1, 1);
             in.key("left", 1, 1);
         },
         {"Sing(0)", "Sing(3)"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A mode set by one row would otherwise carry over to the next, and rows that press no
        // mode key depend on starting in long-note mode.
        harness->isSingMode = harness->isMissMode = false;
        singer->calls.clear();
        c.keys(input());
        play();
        EXPECT_EQ(singer->calls, c.calls);
    }
}

TEST(TestCharacterControllerAlone, WithoutACharacterTheKeysAreIgnored) {
    testing_support::OverlayFixture ui;
    auto* harness = GameObject::Create("Harness")->AddComponent<TestCharacterController>();
    ui.step();
    ui.input().key("left", 2);
    ui.input().key("1", 1, 3);
    // Pressed after the mode change, so the missing character is met in sing mode as well as in
    // the long-note mode of the first key.
    ui.input().key("right", 1, 4);
    ui.play();
    EXPECT_EQ(harness->character.get(), nullptr);
    // Mode keys still take effect without a character; it is the calls to the character that are
    // left out.
    EXPECT_TRUE(harness->isSingMode);
}

}  // namespace
