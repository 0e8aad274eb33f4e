/*
 * Drives the difficulty picker through its arrow calls and checks three things: which of its
 * objects is active, which ad requests it makes, and what it reads from the level model. The
 * picker is built in code, so a test that wants a level model has to create it with ui.level()
 * before calling selector(). The tests then compare the index with the active flags of the whole
 * object list.
 */
#include "game/menus/SelectMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "MenuFixture.h"
#include "engine/scene/GameObject.h"
#include "game/core/Difficulty.h"

using engine::GameObject;
using game::Difficulty;
using game::SelectMode;

namespace {

class SelectModeTest : public ::testing::Test {
protected:
    // The objects join the list before the first step, so the component's start sees all of them.
    // Fewer than three gives the bad setup that the last test needs.
    SelectMode& selector(int objects = 3) {
        auto* root = GameObject::Create("Selector");
        auto* mode = root->AddComponent<SelectMode>();
        for (int i = 0; i < objects; ++i) mode->modeObjects.emplace_back(GameObject::Create("Mode" + std::to_string(i), root));
        ui.step();
        return *mode;
    }
    std::vector<bool> shown(const SelectMode& mode) {
        std::vector<bool> out;
        for (const auto& object : mode.modeObjects) out.push_back(object->activeSelf());
        return out;
    }
    menus_test::MenuFixture ui;
};

TEST_F(SelectModeTest, TheArrowsWrapAroundAndEachPressAsksForOneInterstitial) {
    ui.level();
    SelectMode& mode = selector();
    struct Case {
        int from;
        bool next;
        int to;
    };
    // Every start is paired with both directions. With three objects, next from 2 wraps to 0 and
    // previous from 0 wraps to 2.
    const Case cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {0, false, 2}, {1, false, 0}, {2, false, 1}};
    int presses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        // Setting the index by hand makes each row independent of where the last press ended.
        mode.currentMode = c.from;
        c.next ? mode.NextMode() : mode.PreviousMode();
        ++presses;
        EXPECT_EQ(mode.currentMode, c.to);
        std::vector<bool> expected(3, false);
        expected[size_t(c.to)] = true;
        EXPECT_EQ(shown(mode), expected);
        EXPECT_EQ(ui.ads->count("ShowAdsAndLoading"), presses) << "a non-main request each press";
    }
    // The total equals the presses, so no other kind of ad call was recorded beside the counted
    // ones.
    EXPECT_EQ(int(ui.ads->calls.size()), presses);
}

TEST_F(SelectModeTest, OpensOnTheLevelModelsDifficultyAndLeavesItAlone) {
    auto& level = ui.level();
    level.difficulty = Difficulty::normal;
    SelectMode& mode = selector();
    EXPECT_EQ(mode.currentMode, 1);
    EXPECT_EQ(shown(mode), (std::vector<bool>{false, true, false}));
    // This moves the picker from 1 to 2, so a write-back on the press or on destruction would show
    // up as a changed difficulty below.
    mode.NextMode();
    // Leaving the screen without a song drops the choice.
    GameObject::Destroy(mode.gameObject());
    ui.step();
    EXPECT_EQ(level.difficulty, Difficulty::normal);
}

TEST_F(SelectModeTest, WithoutALevelModelItStartsOnNormalAndBadObjectsAreOneError) {
    testing_support::LogCapture log;
    SelectMode& mode = selector(2);
    EXPECT_EQ(mode.currentMode, 1);
    EXPECT_TRUE(log.contains("no level model", engine::LogLevel::Warning));
    // Two objects instead of three must give a single error that names the owning object, while
    // mode 1 is still shown.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("'Selector'"), std::string::npos) << log.errors()[0];
    EXPECT_EQ(shown(mode), (std::vector<bool>{false, true}));
}

}  // namespace
