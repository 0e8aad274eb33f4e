/*
 * Puts the game's singleton base through its life with one small service, Toasts. The tests differ
 * in where the instance comes from: made on demand, placed by a scene, found by a search, or
 * refused during shutdown. Nearly all judge both the answer of Instance() and what was logged, so
 * the log is cleared just before the call of interest. Where a copy is destroyed, a step runs
 * before the next question is asked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScopedScene.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/Singleton.h"

using namespace engine;
using testing_support::LogCapture;

namespace {

// A guarded service such as the toast service: counts the times its set-up hook ran.
struct Toasts : game::Singleton<Toasts> {
    // Tells how an instance came about: 1 for one that Instance() made, 0 for one that it merely
    // found.
    int inits = 0;
    void InitInstance() override { ++inits; }
};

// Asks for the service while the game is shutting down, as a late hook might.
struct LateAsker : Component {
    // Static, because the component is destroyed by the restart while the test still has to read
    // what it saw.
    static inline bool asked = false;
    static inline Toasts* answer = nullptr;
    void OnDestroy() override {
        asked = true;
        answer = Toasts::Instance();
    }
};

// Kept means living in the world's persistent scene instead of the loaded one, so a scene change
// leaves it alone. Null counts as not kept.
bool isKept(const Component* c) { return c && c->gameObject()->scene() == &World::current()->persistentScene(); }

class SingletonTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: both scenes and the log capture
    // exist before the engine starts and outlast it.
    testing_support::ScopedScene menu{"Menu", [](Scene&) {}};
    testing_support::ScopedScene menuWithToasts{"MenuWithToasts",
                                                [](Scene&) { GameObject::Create("Toasts")->AddComponent<Toasts>(); }};
    void changeScene(const char* name) {
        SceneManager::LoadScene(name);
        test.step();
    }
    size_t toastCount() { return GameObject::FindObjectsOfType<Toasts>().size(); }

    LogCapture log;
    testing_support::TestEngine test;
};

TEST_F(SingletonTest, FirstCallMakesAKeptInstanceOnceAndSaysSo) {
    Toasts* made = Toasts::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(singleton) Toasts");
    EXPECT_EQ(made->inits, 1);
    // The whole log is compared, so a second notice would fail the test as well.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[Singleton] An instance of Toasts is needed in the scene, so '(singleton) Toasts "
                               "(GameObject)' was created with DontDestroyOnLoad."}));

    log.clear();
    changeScene("Menu");
    // The same pointer after a scene change shows that the object survived, and the unchanged
    // counter that the set-up hook did not run again.
    EXPECT_EQ(Toasts::Instance(), made);
    EXPECT_EQ(Toasts::Instance(), made);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(toastCount(), 1u);
    // Only lines of the singleton itself are barred here; the scene change may log its own.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("[Singleton]"), std::string::npos) << line;
}

TEST_F(SingletonTest, ScenePlacedInstanceIsAnsweredQuietlyAndAfterItsSceneGoesANewOneIsMade) {
    changeScene("MenuWithToasts");
    log.clear();
    Toasts* placed = Toasts::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name(), "Toasts");
    EXPECT_FALSE(isKept(placed));
    EXPECT_TRUE(log.lines().empty());

    // Leaving the scene takes the placed one with it; the service must still be there after.
    changeScene("Menu");
    Toasts* next = Toasts::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name(), "(singleton) Toasts");
    EXPECT_TRUE(isKept(next));
    // That warning belongs to quitting. Losing the placed copy along with its scene must not be
    // taken for the end of the game.
    EXPECT_FALSE(log.contains("already destroyed", LogLevel::Warning));

    // Coming back to a scene with its own copy: that copy takes over while it lives.
    changeScene("MenuWithToasts");
    Toasts* again = Toasts::Instance();
    EXPECT_NE(again, next);
    EXPECT_EQ(again->gameObject()->name(), "Toasts");
}

TEST_F(SingletonTest, AdoptsTheOneFoundAndKeepsIt) {
    // Made on an inactive object, it has not announced itself yet: Instance() has to look.
    GameObject* holder = GameObject::Create("Placed");
    holder->SetActive(false);
    holder->AddComponent<Toasts>();
    holder->SetActive(true);
    // Other becomes current after Placed was switched on. Destroy gets the component, not its
    // object, and once that is gone no instance is current although Placed still lives, so the
    // next call has to search.
    GameObject::Destroy(GameObject::Create("Other")->AddComponent<Toasts>());  // the announced one goes
    test.step();

    log.clear();
    Toasts* found = Toasts::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject(), holder);
    // InitInstance goes with making an instance, so an adopted one has not run it.
    EXPECT_EQ(found->inits, 0);
    EXPECT_TRUE(isKept(found));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[Singleton] Using instance already created: Placed"}));
}

TEST_F(SingletonTest, TwoActiveCopiesWithNoCurrentOneAreReportedAndNeitherIsKept) {
    Toasts* a = GameObject::Create("A")->AddComponent<Toasts>();
    Toasts* b = GameObject::Create("B")->AddComponent<Toasts>();
    Toasts* c = GameObject::Create("C")->AddComponent<Toasts>();  // created last: the current one
    EXPECT_EQ(Toasts::Instance(), c);
    GameObject::Destroy(c->gameObject());
    test.step();

    log.clear();
    Toasts* answer = Toasts::Instance();
    // Which of the two the search meets first is left open.
    EXPECT_TRUE(answer == a || answer == b);
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be "
                                                      "more than 1 singleton! Reopening the scene might fix it."}));
    EXPECT_FALSE(isKept(a));
    EXPECT_FALSE(isKept(b));
    EXPECT_EQ(toastCount(), 2u);

    // The one found stays the answer, without another error.
    log.clear();
    EXPECT_EQ(Toasts::Instance(), answer);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(SingletonTest, DestroyingAnotherCopyLeavesTheCurrentOneInPlace) {
    Toasts* first = GameObject::Create("First")->AddComponent<Toasts>();
    Toasts* current = GameObject::Create("Second")->AddComponent<Toasts>();
    // First stopped being current when Second appeared, so its end must not clear the current
    // instance.
    GameObject::Destroy(first);
    test.step();
    EXPECT_EQ(Toasts::Instance(), current);
}

TEST_F(SingletonTest, WhileTheAppQuitsItAnswersNoneAndMakesNothing) {
    LateAsker::asked = false;
    // A marker that is compared but never dereferenced: finding null afterwards proves that the
    // hook stored null, not that it never ran.
    LateAsker::answer = reinterpret_cast<Toasts*>(1);
    GameObject::Create("Late")->AddComponent<LateAsker>();
    // The test makes no Toasts before this, so the refusal comes from the shutdown and not from an
    // instance that was lost.
    test.restart();
    EXPECT_TRUE(LateAsker::asked);
    EXPECT_EQ(LateAsker::answer, nullptr);
    EXPECT_TRUE(log.contains("[Singleton] Instance 'Toasts' already destroyed on application quit. Won't create again "
                             "- returning null.",
                             LogLevel::Warning));
    EXPECT_FALSE(log.contains("is needed in the scene"));

    // The next run of the game has its service again.
    EXPECT_NE(Toasts::Instance(), nullptr);
}

}  // namespace
