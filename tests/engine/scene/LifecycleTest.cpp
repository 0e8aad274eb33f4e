/*
 * Pins down when components receive their hooks, and how the object tree answers to activation,
 * destruction, lookup and reparenting. Recorder components append "label.hook" entries to the
 * shared g_calls while TestEngine runs frames by hand, and the hook tests compare that log with an
 * exact list, so a missing, extra or misplaced call fails. The fixture empties the log before a
 * test starts, and tests empty it again once their set-up calls have served. The remaining tests
 * ask the objects directly and need no log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

std::vector<std::string> g_calls;

// Writes every hook it receives as "<name>.<hook>".
class Recorder : public Component {
public:
    std::string label = "?";
    static void Fields(FieldList<Recorder>& f) { f("label", &Recorder::label); }

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* hook) { g_calls.push_back(label + "." + hook); }
};

Recorder* addRecorder(GameObject* go, std::string label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = std::move(label);
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    // Runs after the TestEngine member is built, so whatever was logged between the previous
    // test's last check and this point is dropped.
    void SetUp() override { g_calls.clear(); }
    TestEngine test;
};

TEST_F(LifecycleTest, TwoComponentsRunAwakeEnableStartThenUpdatesAcrossFrames) {
    GameObject* go = GameObject::Create("Hero");
    auto* a = go->AddComponent<Recorder>();
    a->label = "a";
    auto* b = go->AddComponent<Recorder>();
    b->label = "b";
    // Awake and OnEnable ran inside AddComponent, before the labels were set.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable"}));
    g_calls.clear();

    test.step();
    test.step();
    // The first six entries are frame one: both Starts come before either Update, and both Updates
    // before either LateUpdate. The last four are frame two, which has no Start. Within a phase, a
    // precedes b, as they were added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartAndUpdateUntilEnabled) {
    GameObject* go = GameObject::Create("Hero");
    auto* a = addRecorder(go, "a");
    // Disabled before its first frame, so its Start is still owed. The clear below drops the calls
    // made so far, which leaves the log empty if the disabled component is skipped.
    a->setEnabled(false);
    g_calls.clear();
    test.step();
    EXPECT_TRUE(g_calls.empty());

    a->setEnabled(true);
    test.step();
    // Start was put off, not lost: it comes in the first frame that finds the component enabled.
    // Awake is absent because it already ran when the component was added.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnObjectDisablesItsChildrenAndReactivatingEnablesThem) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    addRecorder(child, "c");
    // Gets Start and the first updates out of the way, so that the log below holds only what the
    // activation changes cause.
    test.step();
    g_calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child keeps its own flag while its parent is off; that flag is what lets it come back
    // without a SetActive call of its own.
    EXPECT_TRUE(child->activeSelf());
    test.step();
    parent->SetActive(true);
    // The frame stepped while the parent was inactive adds nothing between the two entries, and no
    // frame follows the reactivation, so no Update appears after OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndWeakHandlesReadNone) {
    GameObject* go = GameObject::Create("Doomed");
    GameObject* child = GameObject::Create("Child", go);
    auto* r = addRecorder(child, "r");
    // Both handles are weak: one to the object that is destroyed by name, one to a component on
    // its child, to show that destruction takes the whole tree.
    Ref<GameObject> goRef = go;
    Ref<Recorder> compRef = r;
    test.step();
    g_calls.clear();

    GameObject::Destroy(go);
    EXPECT_TRUE(goRef);  // still there until the frame ends
    test.step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    // A doomed object still gets its Update and LateUpdate in the frame that ends it; only then
    // come OnDisable and OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));

    // A new object reusing the freed slot is not mistaken for the old one.
    GameObject* other = GameObject::Create("Other");
    EXPECT_FALSE(goRef);
    EXPECT_NE(goRef.get(), other);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Spawns once only. Without this guard the second step would add another recorder, and
            // its "?.Awake" would break the last expectation.
            if (spawned) return;
            spawned = true;
            addRecorder(gameObject(), "late");
        }
    };
    GameObject* go = GameObject::Create("Spawner");
    go->AddComponent<Spawner>();
    test.step();
    // The new component wakes at once, in the middle of Update, but gets neither Start, Update nor
    // LateUpdate in that same frame. The entries read "?" because addRecorder sets the label after
    // AddComponent returns.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    g_calls.clear();
    test.step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* hidden = GameObject::Create("Hidden");
    auto* inactive = addRecorder(hidden, "hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true), inactive);
    auto* active = addRecorder(GameObject::Create("Shown"), "shown");
    // Both recorders exist by now, so this also shows that the older, inactive one is passed over
    // in favour of the active one.
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), active);
}

TEST_F(LifecycleTest, ChildrenByNameAndPathIncludeInactiveOnes) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", a);
    a->SetActive(false);
    EXPECT_EQ(root->Find("A"), a);
    // Find takes names separated by slashes, starting below the object it is called on, whereas
    // path() starts with the topmost object's own name.
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(root->Find("A/C"), nullptr);
    EXPECT_EQ(b->path(), "Root/A/B");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
}

// The position is kept in a static because Instantiate wakes the copy before it returns a pointer
// to it. Each Awake overwrites the value.
struct Placed : Component {
    static inline Vector3 seen{};
    void Awake() override { seen = transform().position(); }
};

TEST_F(LifecycleTest, CopyPlacedAtAPointAlreadyStandsThereInItsAwake) {
    GameObject original("Tile");
    original.AddComponent<Placed>();
    GameObject* lane = GameObject::Create("Lane");
    lane->transform().setLocalPosition({2, 0, 0});
    // The point is given in world space: with the lane at x = 2, a copy at x = 3 gets the local x
    // 3 - 2 = 1. It must be placed before it wakes, or its Awake would see another position.
    GameObject* copy = GameObject::Instantiate(original, Vector3(3, 5, 0), 0, lane);
    EXPECT_EQ(Placed::seen, Vector3(3, 5, 0));
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 5, 0));
}

TEST_F(LifecycleTest, WorldPositionFollowsParentScaleAndStaysWhenReparented) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("Child", parent);
    child->transform().setLocalPosition({1, 1, 0});
    // Parent position plus scaled local position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0));

    // With true the child keeps its place in the world, so the parent's scale of (2, 2, 1) moves
    // into the child's own local scale.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->transform().position(), Vector3(12, 2, 0));
    EXPECT_EQ(child->transform().localScale(), Vector3(2, 2, 1));
}

}  // namespace
