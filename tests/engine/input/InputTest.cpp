#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../ui/UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/Keys.h"

using namespace engine;

namespace {

// Writes down what game code sees of the first touch and the mouse in every Update.
struct Probe : Component {
    struct Frame {
        int touches;
        TouchPhase phase;
        Vector2 position, delta;
        bool down, held, up;
    };
    std::vector<Frame> frames;
    std::vector<std::pair<const char*, bool>> appEvents;
    void Update() override {
        const Touch& t = Input::GetTouch(0);
        frames.push_back({Input::touchCount(), t.phase, t.position, t.deltaPosition, Input::GetMouseButtonDown(0),
                          Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    }
    void OnApplicationFocus(bool focused) override { appEvents.emplace_back("focus", focused); }
    void OnApplicationPause(bool paused) override { appEvents.emplace_back("pause", paused); }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        probe = GameObject::Create("Probe")->AddComponent<Probe>();
        ui.step();  // the probe starts
        probe->frames.clear();
    }
    testing_support::DisplayFixture ui;
    Probe* probe = nullptr;
};

TEST_F(InputTest, MousePressDragAndReleaseAreBeganMovedAndEnded) {
    ui.input().mouseDrag({100, 100}, {100, 160}, 3);
    ui.play();
    ASSERT_EQ(probe->frames.size(), 6u);
    const auto& f = probe->frames;
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_TRUE(f[0].down && f[0].held);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f[size_t(i)].phase, TouchPhase::Moved);
        EXPECT_FLOAT_EQ(f[size_t(i)].delta.y, 20);
        EXPECT_TRUE(f[size_t(i)].held && !f[size_t(i)].down);
    }
    EXPECT_EQ(f[4].phase, TouchPhase::Ended);
    EXPECT_EQ(f[4].position, Vector2(100, 160));
    EXPECT_TRUE(f[4].up && !f[4].held);
    EXPECT_EQ(f[5].touches, 0);  // gone the frame after
    EXPECT_FALSE(f[5].up);
}

TEST_F(InputTest, FingerHeldStillIsStationaryAndAQuickTapIsNeverLost) {
    ui.input().hold({50, 50}, 3);
    ui.play();
    std::vector<TouchPhase> phases;
    for (const auto& f : probe->frames)
        if (f.touches > 0) phases.push_back(f.phase);
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary, TouchPhase::Ended}));

    // Landed and lifted between two frames: Began in one frame, Ended in the next.
    probe->frames.clear();
    ui.input().hold({50, 50}, 0);
    ui.play();
    ASSERT_GE(probe->frames.size(), 2u);
    EXPECT_EQ(probe->frames[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe->frames[1].phase, TouchPhase::Ended);
}

TEST_F(InputTest, TwoFingersKeepTheirOrderAndTheirOwnPhases) {
    ui.input().hold({10, 10}, 4);
    ui.input().drag({300, 300}, {300, 340}, 2, 1);  // lands a frame later, lifts first
    std::vector<std::vector<std::pair<int, TouchPhase>>> seen;
    for (int frame = 0; frame < 5; ++frame) {
        ui.step();
        seen.emplace_back();
        for (int i = 0; i < Input::touchCount(); ++i) seen.back().emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).phase);
    }
    ASSERT_EQ(seen[1].size(), 2u);
    int first = seen[0][0].first, second = seen[1][1].first;
    EXPECT_NE(first, second);
    EXPECT_EQ(seen[1][0], std::pair(first, TouchPhase::Stationary));
    EXPECT_EQ(seen[1][1], std::pair(second, TouchPhase::Began));
    EXPECT_EQ(seen[3][1], std::pair(second, TouchPhase::Moved));
    EXPECT_EQ(seen[4][0], std::pair(first, TouchPhase::Ended));
    EXPECT_EQ(seen[4][1], std::pair(second, TouchPhase::Ended));
}

TEST_F(InputTest, KeysByNameGoDownStayHeldAndComeUp) {
    ui.input().key("Escape", 2);
    ui.step();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyDown("Back"));  // a phone's back button is the same key
    EXPECT_TRUE(Input::GetKey("ESCAPE"));
    EXPECT_FALSE(Input::GetKeyDown("no such key"));
    ui.step();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    ui.step();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
    ui.input().key("Alpha1");
    ui.step();
    EXPECT_TRUE(Input::GetKeyDown("1"));
}

TEST_F(InputTest, LosingFocusCancelsHeldFingersAndTellsComponents) {
    ui.input().hold({80, 80}, 10);
    ui.step(2);
    ui.render->simulateFocus(false);
    ui.render->simulatePause(true);
    ui.step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    ui.step();
    EXPECT_EQ(Input::touchCount(), 0);
    ui.render->simulatePause(false);
    ui.render->simulateFocus(true);
    ui.step();
    using Events = std::vector<std::pair<const char*, bool>>;
    auto names = [](const Events& e) {
        std::vector<std::pair<std::string, bool>> out;
        for (auto& [n, v] : e) out.emplace_back(n, v);
        return out;
    };
    EXPECT_EQ(names(probe->appEvents),
              (std::vector<std::pair<std::string, bool>>{{"focus", false}, {"pause", true}, {"pause", false}, {"focus", true}}));
}

TEST(KeyFingerTest, AKeyLandsAFingerWhereItsPlaceSaysHoldsItWhileHeldAndLiftsItWithTheKey) {
    InputState& state = InputState::get();
    state.reset();
    std::optional<Vector2> place = Vector2{100, 200};
    const int d = keys::indexOf("d");
    state.setKeyFinger(d, [&] { return place; });
    state.key(d, true);
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(state.touches()[0].position, (Vector2{100, 200}));
    state.beginFrame();
    state.key(d, true);  // the key repeating is the same finger
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Stationary);
    state.key(d, false);
    EXPECT_EQ(state.touches()[0].phase, TouchPhase::Ended);
    state.beginFrame();
    EXPECT_TRUE(state.touches().empty());

    // Nowhere to land, or a letter typed into a field: the key is only a key.
    place.reset();
    state.key(d, true);
    EXPECT_TRUE(state.touches().empty());
    state.key(d, false);
    place = Vector2{1, 1};
    state.requestTextInput(true);
    state.key(d, true);
    EXPECT_TRUE(state.touches().empty());
    EXPECT_TRUE(state.keyHeld(d));
    state.reset();
    state.key(d, false);
    state.key(d, true);
    EXPECT_TRUE(state.touches().empty()) << "a fresh start forgets the keys' fingers";
    state.reset();
}

}  // namespace
