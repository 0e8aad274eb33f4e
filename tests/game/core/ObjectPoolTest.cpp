/*
 * Exercises a pool that keeps objects in two lists, active and free. Release moves an object from
 * active to the end of free, and Take moves the oldest free one back and activates it. Take
 * creates nothing: it returns null when no object is free, and the caller then makes one and
 * registers it with AddActive, as makeInUse does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "game/core/ObjectPool.h"

using namespace engine;
using game::ObjectPool;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    // What a caller does when the pool has nothing free: make one and register it.
    GameObject* makeInUse(const char* name) {
        GameObject* o = GameObject::Create(name);
        pool.AddActive(o);
        return o;
    }
    // Turns the references into plain pointers so that a whole list, with its order, can be
    // compared in one check.
    static std::vector<GameObject*> objects(const std::vector<Ref<GameObject>>& list) {
        std::vector<GameObject*> out;
        for (auto& r : list) out.push_back(r.get());
        return out;
    }

    // Members are destroyed in reverse order, so the pool goes before the engine its objects live
    // in, and the log capture outlasts both.
    testing_support::LogCapture log;
    testing_support::TestEngine test;
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, GivenBackObjectsComeOutOldestFirstAndActive) {
    EXPECT_EQ(pool.Take(), nullptr);
    GameObject* a = makeInUse("A");
    GameObject* b = makeInUse("B");
    pool.Release(a);        // still showing: it finishes on its own
    pool.Release(b, false); // hidden
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(pool.active().empty());

    // A was given back first, so it comes out first.
    EXPECT_EQ(pool.Take(), a);
    GameObject* second = pool.Take();
    EXPECT_EQ(second, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(objects(pool.active()), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(pool.Take(), nullptr);
}

TEST_F(ObjectPoolTest, RegisteringAndGivingBackVisibleLeaveTheActiveFlagAlone) {
    GameObject* hidden = GameObject::Create("Hidden");
    // Hidden before it is registered, so the check shows that AddActive does not switch it on.
    hidden->SetActive(false);
    pool.AddActive(hidden);
    EXPECT_FALSE(hidden->activeSelf());

    GameObject* shown = makeInUse("Shown");
    pool.Release(shown, true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(objects(pool.free()), (std::vector<GameObject*>{shown}));
}

TEST_F(ObjectPoolTest, DestroyedFreeEntriesAreDroppedOnTheWay) {
    GameObject* gone1 = makeInUse("Gone1");
    GameObject* gone2 = makeInUse("Gone2");
    GameObject* live = makeInUse("Live");
    pool.Release(gone1);
    pool.Release(gone2);
    pool.Release(live);
    GameObject::Destroy(gone1);
    GameObject::Destroy(gone2);
    // Destroy takes effect later, so a frame has to pass before the two entries at the front of
    // the free list are dead.
    test.step();

    // Take has to pass over both dead entries in one call and drop them, which leaves the free
    // list empty.
    EXPECT_EQ(pool.Take(), live);
    EXPECT_TRUE(pool.free().empty());
}

TEST_F(ObjectPoolTest, ReleaseAllHidesEveryObjectInUseAndQueuesThemBehindTheFreeOnes) {
    GameObject* waiting = makeInUse("Waiting");
    // Released without hiding, so it is free but still visible. ReleaseAll must leave it so, as it
    // hides only the objects that were in use.
    pool.Release(waiting);
    GameObject* a = makeInUse("A");
    GameObject* b = makeInUse("B");
    GameObject* c = makeInUse("C");
    pool.ReleaseAll();

    EXPECT_TRUE(pool.active().empty());
    EXPECT_EQ(objects(pool.free()), (std::vector<GameObject*>{waiting, a, b, c}));
    for (GameObject* o : {a, b, c}) EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_TRUE(waiting->activeSelf());
}

TEST_F(ObjectPoolTest, GivingTheSameObjectBackTwiceNeverHandsItToTwoUsers) {
    GameObject* tile = makeInUse("Tile");
    GameObject* other = makeInUse("Other");
    pool.Release(tile);
    pool.Release(other);
    // Passing false would hide the object if the call were carried out, which makes an ignored
    // call visible in the flag.
    pool.Release(tile, false);  // a second release by mistake
    EXPECT_TRUE(log.contains("Tile was given back twice", LogLevel::Warning));
    EXPECT_TRUE(tile->activeSelf());  // the ignored call changed nothing
    EXPECT_EQ(objects(pool.free()), (std::vector<GameObject*>{tile, other}));

    GameObject* first = pool.Take();
    GameObject* second = pool.Take();
    EXPECT_NE(first, second);
    // With the tile queued twice the free list would be tile, other, tile, and this third Take
    // would hand out the tile again while its first user still had it.
    EXPECT_EQ(pool.Take(), nullptr);
}

TEST_F(ObjectPoolTest, DestroyAllRemovesEveryObjectAtOnce) {
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    Ref<GameObject> inUse = makeInUse("InUse");
    Ref<GameObject> free = makeInUse("Free");
    pool.Release(free.get());
    pool.DestroyAll();

    EXPECT_FALSE(inUse);  // not at the end of the frame: now
    EXPECT_FALSE(free);
    EXPECT_TRUE(pool.active().empty());
    EXPECT_TRUE(pool.free().empty());
    EXPECT_EQ(pool.Take(), nullptr);
}

}  // namespace
