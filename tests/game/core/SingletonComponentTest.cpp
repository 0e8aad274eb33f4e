/*
 * Checks that a SingletonComponent type keeps one instance across scene changes. Instance() makes
 * an object when none exists, a component already placed in a scene becomes the kept one, and
 * later copies remove themselves. The scenes are registered by the fixture, and a frame is run
 * after each load or extra copy so that changes take effect before the checks.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScopedScene.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SingletonComponent.h"

using namespace engine;

namespace {

struct Mixer : game::SingletonComponent<Mixer> {};
// A bystander on the copy's object, there to show that the removal touches nothing else.
struct Companion : Component {};

class SingletonComponentTest : public ::testing::Test {
protected:
    testing_support::ScopedScene home{"Home", [](Scene&) {}};
    // The builder makes a new Mixer when the scene is built, so returning to this scene produces a
    // second one beside the kept instance.
    testing_support::ScopedScene homeWithMixer{"HomeWithMixer",
                                               [](Scene&) { GameObject::Create("PlacedMixer")->AddComponent<Mixer>(); }};
    void changeScene(const char* name) {
        SceneManager::LoadScene(name);
        test.step();
    }
    testing_support::LogCapture log;
    testing_support::TestEngine test;
};

TEST_F(SingletonComponentTest, FirstCallMakesOneNamedAfterTheTypeThatOutlivesSceneChanges) {
    Mixer* made = Mixer::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Mixer");
    EXPECT_EQ(Mixer::Instance(), made);

    changeScene("Home");
    EXPECT_EQ(Mixer::Instance(), made);
    EXPECT_EQ(GameObject::FindObjectsOfType<Mixer>().size(), 1u);
    EXPECT_FALSE(log.contains("Mixer"));  // the quiet kind says nothing
}

TEST_F(SingletonComponentTest, ScenePlacedOneBecomesTheKeptInstance) {
    changeScene("HomeWithMixer");
    Mixer* placed = GameObject::FindObjectOfType<Mixer>();
    ASSERT_NE(placed, nullptr);
    changeScene("Home");
    EXPECT_EQ(Mixer::Instance(), placed);
    // The name shows that the placed object itself was kept and carried over, since one made on
    // demand would be called "Mixer".
    EXPECT_EQ(placed->gameObject()->name(), "PlacedMixer");

    // Coming back to the scene with its own copy: the copy goes, the kept one stays.
    changeScene("HomeWithMixer");
    // One more frame gives the copy time to be removed before the instances are counted.
    test.step();
    EXPECT_EQ(Mixer::Instance(), placed);
    EXPECT_EQ(GameObject::FindObjectsOfType<Mixer>().size(), 1u);
    EXPECT_NE(GameObject::FindByName("PlacedMixer"), placed->gameObject());  // the copy's object stays
}

TEST_F(SingletonComponentTest, ALaterCopyRemovesOnlyItselfFromItsObject) {
    Mixer* kept = Mixer::Instance();
    GameObject* other = GameObject::Create("Speaker");
    other->AddComponent<Companion>();
    Mixer* copy = other->AddComponent<Mixer>();
    // False tells the component that another instance is already kept and that it is the one to
    // go.
    EXPECT_FALSE(copy->EnsureSingleInstance());
    // Taken while the copy still exists, since the raw pointer may not be used after the next
    // frame.
    Ref<Mixer> copyRef(copy);
    test.step();

    EXPECT_FALSE(copyRef);
    EXPECT_EQ(Mixer::Instance(), kept);
    ASSERT_NE(GameObject::FindByName("Speaker"), nullptr);
    EXPECT_NE(other->GetComponent<Companion>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<Mixer>().size(), 1u);
}

}  // namespace
