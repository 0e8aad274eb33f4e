#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScopedScene.h"
#include "TestEngine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

std::vector<std::string> g_calls;

class Noted : public Component {
public:
    // A pointer, not a std::string: g++ 12 at -O3 raises a false -Wrestrict on assigning a
    // literal to a string.
    const char* label = "?";
    void Awake() override { g_calls.push_back(std::string(label) + ".Awake"); }
    void OnEnable() override { g_calls.push_back(std::string(label) + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(std::string(label) + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(std::string(label) + ".OnDestroy"); }
};

// Destroys at once, from one of its hooks, either itself or its whole object: what a duplicate
// singleton does when it finds the first one already there.
class Destroyer : public Component {
public:
    enum class When { Never, Awake, OnEnable, OnDisable, AppEvent };
    When when = When::Never;  // set after AddComponent, which wakes it on an active object
    bool wholeObject = false;
    Component* victim = nullptr;  // for AppEvent: another component to take down

    void Awake() override {
        if (when == When::Awake) strike();
    }
    void OnEnable() override {
        if (when == When::OnEnable) strike();
    }
    void OnDisable() override {
        if (when == When::OnDisable) strike();
    }
    void OnApplicationPause(bool) override {
        if (when == When::AppEvent && victim) GameObject::DestroyImmediate(victim);
    }

private:
    void strike() {
        if (wholeObject) GameObject::DestroyImmediate(gameObject());
        else GameObject::DestroyImmediate(this);
    }
};

// Takes another top object down with it.
class TakesAlong : public Component {
public:
    Ref<GameObject> other;
    void OnDestroy() override {
        if (GameObject* o = other.get()) GameObject::DestroyImmediate(o);
    }
};

class Paused : public Component {
public:
    int pauses = 0;
    void OnApplicationPause(bool) override { ++pauses; }
};

class DestroyDuringHooksTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // An inactive object holding a Destroyer then a Noted "b", and a child with a Noted "c".
    GameObject* build(Destroyer::When when, bool wholeObject, bool startActive) {
        GameObject* go = GameObject::Create("Dup");
        go->SetActive(startActive);
        auto* d = go->AddComponent<Destroyer>();
        d->when = when;
        d->wholeObject = wholeObject;
        go->AddComponent<Noted>()->label = "b";
        GameObject::Create("Child", go)->AddComponent<Noted>()->label = "c";
        g_calls.clear();
        return go;
    }
    TestEngine test;
};

TEST_F(DestroyDuringHooksTest, ActivationWalksOnWhenAHookDestroysItsOwnComponentOrObject) {
    struct Case {
        const char* name;
        Destroyer::When when;
        bool wholeObject;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // The component after the destroyed one still wakes, and so does the child.
        {"awake destroys itself", Destroyer::When::Awake, false,
         {"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
        {"on enable destroys itself", Destroyer::When::OnEnable, false,
         {"b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"}},
        // The object is gone: nothing else of it wakes, and nothing reads freed memory.
        {"awake destroys its object", Destroyer::When::Awake, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        g_calls.clear();
        GameObject* go = build(k.when, k.wholeObject, false);
        Ref<GameObject> ref(go);
        go->SetActive(true);
        EXPECT_EQ(g_calls, k.expected);
        EXPECT_EQ(bool(ref), !k.wholeObject);
        if (ref) GameObject::DestroyImmediate(go);
        test.step();
    }
}

TEST_F(DestroyDuringHooksTest, DeactivationWalksOnWhenOnDisableDestroysItsOwnComponentOrObject) {
    struct Case {
        const char* name;
        bool wholeObject;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"on disable destroys itself", false, {"b.OnDisable", "c.OnDisable"}},
        // Going with the object, each of the others is disabled then destroyed, once.
        {"on disable destroys its object", true, {"b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* go = build(Destroyer::When::OnDisable, k.wholeObject, true);
        Ref<GameObject> ref(go);
        go->SetActive(false);
        EXPECT_EQ(g_calls, k.expected);
        EXPECT_EQ(bool(ref), !k.wholeObject);
        if (ref) GameObject::DestroyImmediate(go);
        test.step();
    }
}

TEST_F(DestroyDuringHooksTest, DestroyingTheObjectFromOnDisableDuringItsOwnDestroyEndsOnce) {
    GameObject* go = build(Destroyer::When::OnDisable, true, true);
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    test.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}));
}

TEST_F(DestroyDuringHooksTest, ComponentWhoseOnDisableDestroysItDuringItsOwnDestroyGoesOnce) {
    testing_support::ScopedScene empty("Empty", [](Scene&) {});
    for (bool byLoad : {false, true}) {
        SCOPED_TRACE(byLoad ? "scene load" : "destroy the component");
        GameObject* go = build(Destroyer::When::OnDisable, false, true);
        Ref<Component> d(go->GetComponent<Destroyer>());
        if (byLoad) SceneManager::LoadScene("Empty");
        else GameObject::Destroy(d.get());
        test.step();
        EXPECT_FALSE(d);
        // b and c are disabled and destroyed with the scene, once each, or left alone.
        const std::vector<std::string> withScene{"b.OnDisable", "b.OnDestroy", "c.OnDisable", "c.OnDestroy"};
        EXPECT_EQ(g_calls, byLoad ? withScene : std::vector<std::string>{});
        if (!byLoad) GameObject::DestroyImmediate(go);
        test.step();
    }
}

TEST_F(DestroyDuringHooksTest, ApplicationEventSkipsAComponentDestroyedByAnEarlierListener) {
    GameObject* go = GameObject::Create("Pausing");
    auto* d = go->AddComponent<Destroyer>();
    d->when = Destroyer::When::AppEvent;
    auto* later = go->AddComponent<Paused>();
    d->victim = later;
    Ref<Component> laterRef(later);
    World::current()->broadcast([](Component& c) { c.OnApplicationPause(true); });
    EXPECT_FALSE(laterRef);
}

TEST_F(DestroyDuringHooksTest, LoadingASceneSurvivesAnOnDestroyThatDestroysAnotherTopObject) {
    testing_support::ScopedScene empty("Empty", [](Scene&) {});
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Noted>()->label = "s";
    first->AddComponent<TakesAlong>()->other = second;
    g_calls.clear();
    SceneManager::LoadScene("Empty");
    test.step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.OnDisable", "s.OnDestroy"}));
    EXPECT_EQ(GameObject::FindByName("Second"), nullptr);
}

// Destroys itself in one hook and then throws from it.
class DestroysThenThrows : public Component {
public:
    enum class When { Awake, OnEnable, Start, Update };
    static inline When when = When::Awake;

    void Awake() override { strikeIf(When::Awake); }
    void OnEnable() override { strikeIf(When::OnEnable); }
    void Start() override { strikeIf(When::Start); }
    void Update() override { strikeIf(When::Update); }

private:
    void strikeIf(When now) {
        if (when != now) return;
        GameObject::DestroyImmediate(this);
        throw std::runtime_error("gave up");
    }
};

TEST_F(DestroyDuringHooksTest, AHookThatDestroysItsComponentAndThenThrowsIsLoggedWithoutReadingIt) {
    struct Case {
        DestroysThenThrows::When when;
        const char* hook;
    };
    const Case cases[] = {
        {DestroysThenThrows::When::Awake, "Awake"},
        {DestroysThenThrows::When::OnEnable, "OnEnable"},
        {DestroysThenThrows::When::Start, "Start"},
        {DestroysThenThrows::When::Update, "Update"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hook);
        testing_support::LogCapture log;
        DestroysThenThrows::when = k.when;
        GameObject* go = GameObject::Create("Quitter");
        go->AddComponent<DestroysThenThrows>();
        go->AddComponent<Noted>()->label = "b";
        test.frames(3);
        ASSERT_EQ(log.errors().size(), 1u);
        const std::string line = log.errors()[0];
        EXPECT_NE(line.find(std::string(k.hook) + " of a "), std::string::npos) << line;
        EXPECT_NE(line.find("DestroysThenThrows"), std::string::npos) << line;
        EXPECT_NE(line.find("gave up"), std::string::npos) << line;
        EXPECT_EQ(go->GetComponent<DestroysThenThrows>(), nullptr);
        EXPECT_NE(go->GetComponent<Noted>(), nullptr);  // the rest of the object lives on
        GameObject::DestroyImmediate(go);
    }
}

// Counts its frames; started once.
class Ticker : public Component {
public:
    int starts = 0;
    int updates = 0;
    int disables = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDisable() override { ++disables; }
};

TEST_F(DestroyDuringHooksTest, AnObjectMovedUnderAParentInNoSceneLeavesTheUpdatesAndComesBackWithoutASecondStart) {
    GameObject* go = GameObject::Create("Moved");
    auto* ticker = go->AddComponent<Ticker>();
    GameObject::Create("Child", go)->AddComponent<Ticker>();
    test.frames(2);
    ASSERT_EQ(ticker->updates, 2);

    // A tree that belongs to no scene, as a prefab asset does; its owner frees it.
    auto holder = std::make_unique<GameObject>("Holder");
    go->SetParent(holder.get());
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(ticker->disables, 1);
    test.frames(2);
    EXPECT_EQ(ticker->updates, 2);

    go->SetParent(nullptr);  // back into the active scene
    test.frames(2);
    EXPECT_EQ(ticker->updates, 4);
    EXPECT_EQ(ticker->starts, 1);

    // Moved out again and freed with its holder: the frames after never reach it.
    go->SetParent(holder.get());
    holder.reset();
    test.frames(2);
}

}  // namespace
