/*
 * Checks the component that hides a list of debug objects and adds two console commands, "kc" for
 * the no-death flag and "sc" for swapping the character. The tests place the component, let a
 * frame run so it starts, then send command lines and read the flags they change.
 */
#include "game/DebugList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"
#include "sdk/Services.h"
#include "sdk/console/DebugConsole.h"

using engine::GameObject;
using game::DebugList;
using game::GameController;

namespace {

class DebugListTest : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { GameController::notDie = false; }
    DebugList* place(const std::vector<GameObject*>& objects) {
        GameObject* object = GameObject::Create("DebugList");
        // The object stays inactive until the list is filled, so the component does not start with
        // an empty list; the step at the end then lets it start.
        object->SetActive(false);
        auto* list = object->AddComponent<DebugList>();
        for (GameObject* o : objects) list->debugObjects.emplace_back(o);
        object->SetActive(true);
        test.step();
        return list;
    }
    sdk::console::DebugConsole& console() { return sdk::Services::console(); }
    testing_support::TestEngine test;
};

TEST_F(DebugListTest, StartHidesTheDebugObjectsAndRegistersBothCommandsEvenWithNone) {
    // The console is shared, so commands left by an earlier list are removed first; otherwise
    // hasCommand would prove nothing.
    console().unregisterCommand("kc");
    console().unregisterCommand("sc");
    place({});
    EXPECT_TRUE(console().hasCommand("kc"));
    EXPECT_TRUE(console().hasCommand("sc"));

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // The empty entry stands in the middle to show that it is passed over and that the object
    // behind it is still hidden.
    place({a, nullptr, b});
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(DebugListTest, NoDeathIsOnFromZeroUpAndOffBelow) {
    place({});
    struct Case {
        const char* line;
        bool on;
    };
    // On and off alternate, so a line that did nothing would leave the wrong flag for its case.
    for (const Case& c : std::vector<Case>{{"kc 0", true}, {"kc -1", false}, {"kc 5", true}, {"kc -7", false}}) {
        ASSERT_TRUE(console().execute(c.line)) << c.line;
        EXPECT_EQ(GameController::notDie, c.on) << c.line;
    }
}

TEST_F(DebugListTest, SwapInTheMenusFlipsOnlyTheFlag) {
    place({});
    GameObject* object = GameObject::Create("LevelController");
    // The level model is made after the commands were registered, so "sc" has to find it when it
    // runs.
    auto* level = object->AddComponent<game::LevelController>();
    ASSERT_TRUE(console().execute("sc"));
    EXPECT_TRUE(level->isSwapCharacter);
    ASSERT_TRUE(console().execute("sc"));
    EXPECT_FALSE(level->isSwapCharacter);
}

}  // namespace
