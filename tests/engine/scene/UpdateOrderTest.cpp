/*
 * Checks the order in which components get their Update within a frame: by kExecutionOrder first,
 * then by creation. Each component appends its name to the shared g_order, which is compared after
 * a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

std::vector<std::string> g_order;

struct Controller : Component {
    static constexpr int kExecutionOrder = -100;  // the gameplay step runs before every tile
    void Update() override { g_order.push_back("controller"); }
};

// Declares no kExecutionOrder; the default it gets must lie between the controller's -100 and the
// bar's 50.
struct Tile : Component {
    int id = 0;
    void Update() override { g_order.push_back("tile" + std::to_string(id)); }
};

struct Bar : Component {
    static constexpr int kExecutionOrder = 50;
    void Update() override { g_order.push_back("bar"); }
};

TEST(UpdateOrderTest, ExecutionOrderFirstThenCreationOrder) {
    testing_support::TestEngine test;
    g_order.clear();
    GameObject* a = GameObject::Create("A");
    // Added first yet expected last, while the controller is added last, on another object, and
    // expected first: the order value outweighs creation order.
    a->AddComponent<Bar>();
    a->AddComponent<Tile>()->id = 1;
    a->AddComponent<Tile>()->id = 2;
    GameObject::Create("B")->AddComponent<Controller>();
    test.step();
    EXPECT_EQ(g_order, (std::vector<std::string>{"controller", "tile1", "tile2", "bar"}));

    // A tile made later still runs after the controller and after the older tiles.
    g_order.clear();
    GameObject::Create("C")->AddComponent<Tile>()->id = 3;
    test.step();
    EXPECT_EQ(g_order, (std::vector<std::string>{"controller", "tile1", "tile2", "tile3", "bar"}));
}

}  // namespace
