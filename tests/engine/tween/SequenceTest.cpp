/*
 * Builds tween sequences, advances them at 60 frames a second and checks on which frame their
 * callbacks and completions fire. Expected frame counts come from adding up durations, so 0.5 s
 * means 30 frames. The later tests end a sequence early, by shared id, by destroying its target or
 * by completing it at once, and check which callbacks still run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class SequenceTest : public ::testing::Test {
protected:
    // Steps before it looks at the flag, so the result is the number of frames needed, counted
    // from 1. The flag is a reference because a completion callback changes it during a step; -1
    // means the limit ran out first.
    int framesUntil(const bool& flag, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            test.step(kFrame);
            if (flag) return i;
        }
        return -1;
    }
    testing_support::TestEngine test;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackLayOutOneTimeline) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> events;
    bool done = false;
    // Laid out in seconds: a moves in x from 0 to 0.5, b joins it at 0 and ends at 0.25, the pause
    // runs to 0.75, the callback takes no time, and a moves in y until 1.25. The joined tween adds
    // nothing to the duration because it ends before the one it runs beside.
    auto seq = Tweens::sequence();
    seq.append(Tweens::localMoveX(a->transform(), 1, 0.5f).onComplete([&] { events.push_back("a"); }))
        .join(Tweens::localMoveX(b->transform(), 1, 0.25f).onComplete([&] { events.push_back("b"); }))
        .appendInterval(0.25f)
        .appendCallback([&] { events.push_back("call"); })
        .append(Tweens::localMoveY(a->transform(), 2, 0.5f))
        .setEase(Ease::Linear)
        .onComplete([&] { done = true; });
    EXPECT_DOUBLE_EQ(seq.duration(), 1.25);

    test.frames(15);
    EXPECT_EQ(events, (std::vector<std::string>{"b"}));
    // That makes 44 frames, or 0.73 s: the end of a at 0.5 s has passed, but the callback is still
    // one frame away.
    test.frames(29);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a"}));
    test.frames(1);  // 0.75 s: the callback, after the pause
    EXPECT_EQ(events, (std::vector<std::string>{"b", "a", "call"}));
    EXPECT_NEAR(a->transform().localPosition().y, 0, 1e-4);
    // The remaining 0.5 s of the y move takes exactly 30 frames, which ends the timeline at frame
    // 75.
    EXPECT_EQ(framesUntil(done), 30);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 2);
}

TEST_F(SequenceTest, SequencesAndTheirLoopsEndAtTheSumOfTheirDurations) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float endY;
        int calls;
    };
    // Each loop: a pause of 0.2 s, a callback, a move of 0.3 s from y 1 to y 3.
    const Case cases[] = {
        {"one", 1, LoopType::Restart, 30, 3, 1},
        {"three restarts", 3, LoopType::Restart, 90, 3, 3},
        {"two yoyos come back", 2, LoopType::Yoyo, 60, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create("O");
        o->transform().setLocalPosition({0, 1, 0});
        int calls = 0;
        bool done = false;
        std::vector<float> yAtLoopStart;
        Tweens::sequence()
            .appendInterval(0.2f)
            .appendCallback([&] {
                ++calls;
                // Recorded after the pause and before the move, so in a restarted loop it shows
                // whether y went back to 1 or kept the 3 from the loop before.
                yAtLoopStart.push_back(o->transform().localPosition().y);
            })
            .append(Tweens::localMoveY(o->transform(), 3, 0.3f))
            .setLoops(c.loops, c.type)
            .onComplete([&] { done = true; });
        EXPECT_EQ(framesUntil(done), c.frames);
        EXPECT_FLOAT_EQ(o->transform().localPosition().y, c.endY);
        EXPECT_EQ(calls, c.calls);
        if (c.type == LoopType::Restart) {
            for (float y : yAtLoopStart) EXPECT_FLOAT_EQ(y, 1);  // each loop starts the move afresh
        }
        GameObject::Destroy(o);
    }
}

TEST_F(SequenceTest, StoppingAPopUpBySharedIdSkipsItsCompletionAndTheNextOneRunsInFull) {
    // The rating pop-up: scale in, hold, fade out, then hide; a new rating stops the old one.
    GameObject* label = GameObject::Create("Label");
    GameObject* perfect = GameObject::Create("Perfect");
    float alpha = 1;
    int hides = 0;
    auto popUp = [&] {
        // Must come before the resets below: a sequence still running from the last call would go
        // on writing scale and alpha over them. The label's pointer serves as the id, matching
        // setId.
        Tweens::kill(label);
        alpha = 1;
        label->transform().setLocalScale({0.5f, 0.5f, 0});
        Ref<GameObject> shown(perfect);
        Tweens::sequence()
            .setId(label)
            .append(Tweens::scale(label->transform(), 1.0f, 0.1f))
            .appendInterval(0.5f)
            .append(Tweens::to([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.4f))
            .onComplete([&, shown] {
                ++hides;
                if (shown) shown->SetActive(false);
            });
    };
    popUp();
    // The first pop-up is in its hold, which lasts from 0.1 to 0.6 s, so the fade has not touched
    // alpha yet.
    test.frames(18);  // 0.3 s
    EXPECT_FLOAT_EQ(alpha, 1);
    popUp();
    EXPECT_EQ(label->transform().localScale(), Vector3(0.5f, 0.5f, 0));
    // The stopped sequence is gone and the new one counts as a single tween, whatever number of
    // steps it contains.
    EXPECT_EQ(Tweens::activeCount(), 1u);
    // A full run takes 0.1 + 0.5 + 0.4 = 1 s, or 60 frames. After 59 the new sequence is one frame
    // short, and hides still being 0 shows that the killed one never completed.
    test.frames(59);
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(perfect->activeSelf());
    test.frames(1);  // 1.0 s after the second rating
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(perfect->activeSelf());
    EXPECT_FLOAT_EQ(alpha, 0);
}

TEST_F(SequenceTest, SequenceWhoseTargetIsDestroyedEndsWithoutItsCompletion) {
    GameObject* label = GameObject::Create("Label");
    bool done = false;
    int calls = 0;
    Tweens::sequence()
        .append(Tweens::scale(label->transform(), 2.0f, 0.5f))
        .appendCallback([&] { ++calls; })
        .append(Tweens::scale(label->transform(), 1.0f, 0.5f))
        .onComplete([&] { done = true; });
    test.frames(10);
    GameObject::Destroy(label);
    // Two seconds, well past the 1 s the sequence would have lasted. The callback has no tie to
    // the label, yet it must not run either, because the sequence ends as a whole.
    test.frames(120);
    EXPECT_FALSE(done);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOfTheTimelineAndItsCallbacks) {
    GameObject* o = GameObject::Create("O");
    int calls = 0;
    bool done = false;
    auto seq = Tweens::sequence()
                   .append(Tweens::localMoveX(o->transform(), 4, 1))
                   .appendCallback([&] { ++calls; })
                   .append(Tweens::localMoveY(o->transform(), 4, 1))
                   .onComplete([&] { done = true; });
    test.frames(5);
    // Only 5 frames, about 0.08 s, have run. Completing carries out the rest within this call: x
    // reaches 4, the callback fires once, y reaches 4 and then completion runs, with no further
    // frame needed.
    seq.kill(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(done);
    EXPECT_EQ(o->transform().localPosition(), Vector3(4, 4, 0));
}

TEST_F(SequenceTest, ATweenThatHasRunCannotJoinASequence) {
    GameObject* o = GameObject::Create("O");
    auto move = Tweens::localMoveX(o->transform(), 4, 1);
    // A single frame is enough to count as having run. The append then adds no time to the
    // sequence, and the tween stays active on its own.
    test.frames(1);
    auto seq = Tweens::sequence().append(move);
    EXPECT_DOUBLE_EQ(seq.duration(), 0);
    EXPECT_TRUE(move.isActive());  // it carries on by itself
}

}  // namespace
