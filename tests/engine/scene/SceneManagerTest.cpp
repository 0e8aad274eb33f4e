#include <gtest/gtest.h>

#include "ScopedScene.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    testing_support::ScopedScene first{"First", [](Scene&) { GameObject::Create("FirstThing"); }};
    testing_support::ScopedScene second{"Second", [](Scene&) { GameObject::Create("SecondThing"); }};
    testing_support::TestEngine test;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadScene("First");
    EXPECT_EQ(GameObject::FindByName("FirstThing"), nullptr);
    test.step();
    EXPECT_NE(GameObject::FindByName("FirstThing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(SceneManagerTest, BackgroundLoadWaitsForActivationThenSwapsKeepingPersistentObjects) {
    SceneManager::LoadScene("First");
    test.step();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    Ref<GameObject> firstThing = GameObject::FindByName("FirstThing");

    int loadedEvents = 0;
    SceneManager::sceneLoaded().add([&](Scene& s) { loadedEvents += s.name() == "Second"; });
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    test.frames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(firstThing);
    EXPECT_EQ(loadedEvents, 0);

    op->allowSceneActivation = true;
    test.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(firstThing);
    EXPECT_NE(GameObject::FindByName("SecondThing"), nullptr);
    EXPECT_NE(GameObject::FindByName("Keeper"), nullptr);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-9);
}

TEST_F(SceneManagerTest, UnknownSceneIsReportedAndTheCurrentSceneStays) {
    SceneManager::LoadScene("First");
    test.step();
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    test.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(GameObject::FindByName("FirstThing"), nullptr);
}

TEST_F(SceneManagerTest, SceneFromContentFileLoadsByName) {
    test.writeContent("scenes/Menu.scene", R"({"objects": [{"name": "Title", "children": [{"name": "Logo"}]}]})");
    SceneManager::LoadScene("Menu");
    test.step();
    GameObject* title = GameObject::FindByName("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->Find("Logo"), nullptr);
}

// A registration made for a while (a test's) gives the name back to the content scene when it ends.
TEST_F(SceneManagerTest, AnEndedRegistrationLeavesTheContentSceneOfThatName) {
    test.writeContent("scenes/Menu.scene", R"({"objects": [{"name": "Title"}]})");
    {
        testing_support::ScopedScene standIn("Menu", [](Scene&) { GameObject::Create("StandIn"); });
        SceneManager::LoadScene("Menu");
        test.step();
        EXPECT_NE(GameObject::FindByName("StandIn"), nullptr);
        EXPECT_EQ(GameObject::FindByName("Title"), nullptr);
    }
    SceneManager::LoadScene("Menu");
    test.step();
    EXPECT_EQ(GameObject::FindByName("StandIn"), nullptr);
    EXPECT_NE(GameObject::FindByName("Title"), nullptr);
}

}  // namespace
