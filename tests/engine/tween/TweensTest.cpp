/*
 * Tests the tween engine on plain transforms and on getter and setter pairs: time scale, easing,
 * kills, delays, loops, chaining, shutdown and the reuse of finished tweens. A test makes tweens
 * through Tweens, advances the engine with frames(), step() or framesUntil(), and then reads the
 * target or the flags set by callbacks. Expected values come from counting frames of 1/60 s, so 30
 * frames are half a second. Where several tweens are made in one frame, their order of creation
 * can matter, as a tween reads its start value on its first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweensTest : public ::testing::Test {
protected:
    GameObject* box(const char* name = "Box") { return GameObject::Create(name); }
    // Frames until the flag is set; -1 when it never is within the limit.
    int framesUntil(const bool& flag, int limit = 1000, double dt = kFrame) {
        // Counts from 1, so the result includes the frame on which the flag was set. The flag is
        // taken by reference because a callback changes it inside step().
        for (int i = 1; i <= limit; ++i) {
            test.step(dt);
            if (flag) return i;
        }
        return -1;
    }
    testing_support::TestEngine test;
};

TEST_F(TweensTest, GameTimeTweenStandsStillAtTimeScaleZeroWhileRealTimeTweenGoesOn) {
    GameObject* game = box("Game");
    GameObject* real = box("Real");
    Tweens::localMoveX(game->transform(), 10, 1).setEase(Ease::Linear);
    Tweens::localMoveX(real->transform(), 10, 1).setEase(Ease::Linear).setRealTime();
    // The scale is changed after both tweens exist, so it has to act on running tweens and not
    // just on new ones.
    Time::setTimeScale(0);
    test.frames(30);
    EXPECT_FLOAT_EQ(game->transform().localPosition().x, 0);
    EXPECT_NEAR(real->transform().localPosition().x, 5, 1e-3);

    Time::setTimeScale(1);
    // The game-time tween only now runs its first half and reaches 5, while the real-time one
    // finishes its second half.
    test.frames(30);
    EXPECT_NEAR(game->transform().localPosition().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(real->transform().localPosition().x, 10);
}

TEST_F(TweensTest, TimeScaleSpeedsUpGameTimeTweens) {
    GameObject* b = box();
    bool done = false;
    Tweens::scale(b->transform(), 2.0f, 1).onComplete([&] { done = true; });
    Time::setTimeScale(2);
    // At scale 2 each frame adds 1/30 s of game time, so one second is over in 30 frames.
    EXPECT_EQ(framesUntil(done), 30);
    EXPECT_EQ(b->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweensTest, DefaultEaseIsQuadraticEaseOut) {
    GameObject* b = box();
    Tweens::localMoveY(b->transform(), 4, 1);
    test.frames(30);
    // Half-way the quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75 of the distance, or 3 of 4.
    EXPECT_NEAR(b->transform().localPosition().y, 4 * 0.75f, 1e-3);
}

TEST_F(TweensTest, KilledTweenNeverCompletesAndKillWithCompleteEndsAtTheTargetOnce) {
    GameObject* a = box("A");
    GameObject* b = box("B");
    int aDone = 0, bDone = 0;
    auto ta = Tweens::localMoveX(a->transform(), 10, 1).onComplete([&] { ++aDone; });
    Tweens::localMoveX(b->transform(), 10, 1).onComplete([&] { ++bDone; });
    test.frames(20);
    float stoppedAt = a->transform().localPosition().x;
    ta.kill();
    // Completing by kill moves the box to its target and calls the callback inside this call; the
    // checks below run before any further frame.
    EXPECT_EQ(Tweens::kill(b, true), 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 10);

    // Both tweens had 40 frames left, so this runs well past the point where either could still
    // move or complete.
    test.frames(120);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, stoppedAt);
    EXPECT_FALSE(ta.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweensTest, KillByTargetOrIdLeavesTheOtherTweensRunning) {
    GameObject* a = box("A");
    GameObject* b = box("B");
    Tweens::localMoveX(a->transform(), 1, 1);
    Tweens::scale(a->transform(), 2.0f, 1);
    Tweens::localMoveX(b->transform(), 1, 1).setId("focus");
    Tweens::scale(b->transform(), 2.0f, 1).setId(a);  // tagged with another object
    // This tween has no target object, so the id is what finds it later.
    Tweens::to([] { return 0.0f; }, [](float) {}, 1, 1).setId(7);

    // The kill is given a transform while the tag is the game object itself; both count as the
    // same target. A tween matches through its target or through its id.
    EXPECT_EQ(Tweens::kill(a->transform()), 3);  // its two tweens and the one tagged with it
    EXPECT_EQ(Tweens::kill(TweenId("focus")), 1);
    // Nothing is left on this box: its move went with "focus" and its scale with the tag.
    EXPECT_FALSE(Tweens::isTweening(b));
    EXPECT_TRUE(Tweens::isTweening(TweenId(7)));
    EXPECT_EQ(Tweens::kill(TweenId(7)), 1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweensTest, TweenOfADestroyedTargetEndsQuietly) {
    GameObject* b = box();
    bool done = false;
    int updates = 0;
    Tweens::localMoveX(b->transform(), 10, 1).onComplete([&] { done = true; }).onUpdate([&] { ++updates; });
    test.frames(10);
    EXPECT_EQ(updates, 10);
    GameObject::Destroy(b);  // it lives to the end of the next frame
    test.frames(120);
    EXPECT_FALSE(done);
    // Ten updates before the destroy and one more in the frame in which the object still lives.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweensTest, StartValueIsReadAtTheFirstStepSoATweenMadeBehindAnotherStartsWhereItLeftOff) {
    // Hide (a zero-length tween to scale 0) and show (grow back to 1) made in the same frame:
    // the second begins from the 0 that the first applied.
    GameObject* b = box();
    // The order counts: this tween is applied first within the step, so the next one finds 0 as
    // its start.
    Tweens::scale(b->transform(), 0.0f, 0);
    Tweens::scale(b->transform(), 1.0f, 0.5f).setEase(Ease::Linear);
    // One large step covers half of the 0.5 s: from 0 to 1 that is 0.5. With the start read at
    // creation it would be 1 to 1, and the scale would stay at 1.
    test.step(0.25);
    EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-4);
}

TEST_F(TweensTest, DelayHoldsTheStartValueThenRunsTheFullDuration) {
    GameObject* b = box();
    b->transform().setLocalPosition({3, 0, 0});
    bool done = false;
    Tweens::localMoveX(b->transform(), 0, 0.5f).setDelay(1).onComplete([&] { done = true; });
    // One frame short of the 60-frame delay, so the move to x = 4 still falls inside it.
    test.frames(59);
    b->transform().setLocalPosition({4, 0, 0});  // moved during the delay: the tween starts here
    // Brings the count to 75 frames: the delay is over and 15 of the 30 frames of movement have
    // run, so x lies strictly between 0 and 4.
    test.frames(16);
    EXPECT_LT(b->transform().localPosition().x, 4);
    EXPECT_GT(b->transform().localPosition().x, 0);
    EXPECT_EQ(framesUntil(done), 15);  // 1 s + 0.5 s = 90 frames
}

TEST_F(TweensTest, LoopsEndAtTheSumOfTheirDurations) {
    struct Case {
        const char* name;
        float duration, delay;
        int loops;
        LoopType type;
        int frames;    // frame on which the completion comes
        float endX;    // where the value ends
    };
    // Frames are the delay plus all loops: 0.5 s + 2 * 0.5 s = 1.5 s = 90 frames, the delay
    // counting once. A yoyo runs every second loop backwards, so two loops go 2, 6, 2 and three go
    // 2, 6, 2, 6.
    const Case cases[] = {
        {"one loop", 0.5f, 0, 1, LoopType::Restart, 30, 6},
        {"three restarts", 0.5f, 0, 3, LoopType::Restart, 90, 6},
        {"two yoyos end back at the start", 0.5f, 0, 2, LoopType::Yoyo, 60, 2},
        {"three yoyos end at the end", 0.25f, 0, 3, LoopType::Yoyo, 45, 6},
        {"delay once before the loops", 0.5f, 0.5f, 2, LoopType::Restart, 90, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own box at x = 2, so no case starts from where another ended.
        GameObject* b = box();
        b->transform().setLocalPosition({2, 0, 0});
        bool done = false;
        Tweens::localMoveX(b->transform(), 6, c.duration).setDelay(c.delay).setLoops(c.loops, c.type).onComplete([&] {
            done = true;
        });
        EXPECT_EQ(framesUntil(done), c.frames);
        EXPECT_FLOAT_EQ(b->transform().localPosition().x, c.endX);
        GameObject::Destroy(b);
    }
}

TEST_F(TweensTest, RelativeRestartLoopTurnsAtAnEvenSpeedForever) {
    GameObject* b = box();
    b->transform().setLocalRotation(10);
    // Relative makes the end 10 + 360 = 370, which is the same direction as 10, so the jump back
    // at each restart does not show.
    auto spin = Tweens::localRotate(b->transform(), 360, 10).setRelative().setEase(Ease::Linear).setLoops(-1);
    test.frames(150);  // 2.5 s: a quarter turn
    // 2.5 s of 10 s is a quarter of 360, added to the starting 10.
    EXPECT_NEAR(b->transform().localRotation(), 100, 1e-2);
    test.frames(600);  // ten more seconds: a full turn later, in the second loop
    EXPECT_NEAR(b->transform().localRotation(), 100, 1e-2);
    EXPECT_TRUE(spin.isActive());
    // An endless loop has no completion, so it runs until something kills it.
    spin.kill();
}

TEST_F(TweensTest, TweenChainedFromACompletionStartsWhereTheFirstEnded) {
    // A pulse out and back lasts the sum of its two halves.
    GameObject* b = box();
    bool back = false;
    // The second tween is made inside the first one's completion, when the scale is already 2, so
    // it shrinks from there.
    Tweens::scale(b->transform(), 2.0f, 0.5f).onComplete([&] {
        Tweens::scale(b->transform(), 1.0f, 0.5f).onComplete([&] { back = true; });
    });
    // The first half completes on frame 30 and the second takes its full 30 frames after it; the
    // hand-over neither loses nor gains a frame.
    EXPECT_EQ(framesUntil(back), 60);
    EXPECT_EQ(b->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweensTest, GenericTweensDriveFloatsVectorsAndColours) {
    float f = 0;
    Vector2 v2{};
    Color c = Color::clear();
    // The getters and setters refer to locals of this test, so those must outlive the tweens. All
    // three finish within the 30 frames run here.
    Tweens::to([&] { return f; }, [&](float x) { f = x; }, 1, 0.5f).setEase(Ease::Linear);
    Tweens::to([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(2, -2), 0.5f).setEase(Ease::Linear);
    Tweens::to([&] { return c; }, [&](Color x) { c = x; }, Color(1, 0.5f, 0, 1), 0.5f).setEase(Ease::Linear);
    test.frames(15);
    EXPECT_NEAR(f, 0.5f, 1e-4);
    EXPECT_NEAR(v2.x, 1, 1e-4);
    EXPECT_NEAR(v2.y, -1, 1e-4);
    EXPECT_NEAR(c.g, 0.25f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    test.frames(15);
    EXPECT_EQ(c, Color(1, 0.5f, 0, 1));
}

TEST_F(TweensTest, WorldMoveAccountsForTheParent) {
    GameObject* parent = box("Parent");
    parent->transform().setLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child", parent);
    // The target is in world space: under a parent at x = 10, world x = 0 means local x = -10.
    // Only x is checked on the child, because the parent's own tween moves y during the same
    // frames.
    Tweens::move(child->transform(), {0, 5, 0}, 0.5f);
    Tweens::localMoveY(parent->transform(), 3, 0.5f);
    test.frames(30);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().x, -10, 1e-4);
    EXPECT_NEAR(parent->transform().localPosition().y, 3, 1e-4);
}

TEST_F(TweensTest, ShutdownDropsTweensWithoutCallingThem) {
    bool done = false;
    Tweens::to([] { return 0.0f; }, [](float) {}, 1, 5).onComplete([&] { done = true; });
    test.frames(2);
    test.restart();
    EXPECT_EQ(Tweens::activeCount(), 0u);
    // Longer than the 5 s tween would have needed, so a tween that survived the restart would have
    // completed by now.
    test.frames(400);
    EXPECT_FALSE(done);
}

// A finished tween's object is made again into the next tween of its kind: the new tween keeps
// nothing of the old one, and a handle to the old one never reaches it.
TEST_F(TweensTest, ReusedTweenStartsCleanAndTheOldHandleNeverReachesIt) {
    GameObject* b = box();
    int oldCompletions = 0;
    // Sets a delay, loops, relative mode, an id and a callback, so that anything carried over into
    // the next tween has a chance to show.
    TweenHandle old = Tweens::localMoveX(b->transform(), 1, 0.1f)
                          .setDelay(0.05f)
                          .setLoops(2, LoopType::Yoyo)
                          .setRelative()
                          .setId("old")
                          .onComplete([&] { ++oldCompletions; });
    const Tween* oldObject = old.tween().get();
    // The old tween needs 0.05 s + 2 * 0.1 s = 0.25 s, about 15 frames; 30 leave it finished and
    // ready for reuse.
    test.frames(30);
    ASSERT_EQ(oldCompletions, 1);

    TweenHandle next = Tweens::localMoveX(b->transform(), 4, 0.5f).setEase(Ease::Linear);
    ASSERT_EQ(next.tween().get(), oldObject) << "the finished tween was not reused";
    EXPECT_FALSE(old.isActive());
    EXPECT_EQ(old.tween(), nullptr);
    // These calls go through the old handle to an object now in use by another tween. They must do
    // nothing, or the new move would stop or wait ten seconds.
    old.kill();
    old.setDelay(10).onComplete([&] { ++oldCompletions; });
    EXPECT_EQ(Tweens::kill(TweenId("old")), 0);
    EXPECT_TRUE(next.isActive());
    // No delay, one loop, absolute: halfway to 4 from where the yoyo left it (0).
    test.frames(15);
    EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-3);
    // Passes the 15 frames that remain, and would give an old callback the chance to fire again.
    test.frames(20);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 4);
    EXPECT_FALSE(next.isActive());
    EXPECT_EQ(oldCompletions, 1);
}

// A finished sequence goes back with its pieces; each is made again clean, and a handle to the
// old sequence adds nothing to the new one.
TEST_F(TweensTest, ReusedSequenceAndItsPiecesStartClean) {
    GameObject* b = box();
    std::vector<std::string> calls;
    SequenceHandle old = Tweens::sequence()
                             .append(Tweens::scale(b->transform(), 2.0f, 0.1f))
                             .appendCallback([&] { calls.push_back("old callback"); })
                             .append(Tweens::localMoveY(b->transform(), 1, 0.1f))
                             .onComplete([&] { calls.push_back("old done"); });
    // Both pieces take 0.1 s each, so the sequence is over after about 12 frames and has gone back
    // with its pieces.
    test.frames(30);
    ASSERT_EQ(calls, (std::vector<std::string>{"old callback", "old done"}));

    bool done = false;
    SequenceHandle next = Tweens::sequence().append(Tweens::localMoveX(b->transform(), 3, 0.2f).setEase(Ease::Linear))
                              .setEase(Ease::Linear)
                              .onComplete([&] { done = true; });
    // Had the stale handle still worked, the new sequence would have grown by 0.1 s and 5 s. Its
    // duration must stay 0.2 s.
    old.append(Tweens::localMoveY(b->transform(), 9, 0.1f)).appendInterval(5);
    EXPECT_NEAR(next.duration(), 0.2, 1e-6) << "the old handle added to the new sequence";
    test.frames(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 9) << "the tween given to the old handle runs on its own";
    // Still the two calls from the first sequence: neither its callback nor its completion came
    // along with the reused pieces.
    EXPECT_EQ(calls.size(), 2u);
    // The scale keeps the 2 it got from the first sequence, as the second has no scale piece.
    EXPECT_EQ(b->transform().localScale(), Vector3(2, 2, 2));
}

}  // namespace
