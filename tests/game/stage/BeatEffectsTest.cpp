/*
 * Steps a BPMTick clock in fixed small frames and checks what its beats do to the two receivers,
 * ImageScaleTick and AnimationTick. A beat goes from the clock to the first receiver on each
 * listed object; the scale receiver writes its resting scale and starts an outgoing tween, whose
 * end starts the return, while the other sets a trigger on its animators. The fixture counts beats
 * through the clock's own callback, so the tests can compare effects with beats. Tweens and the
 * beat count outlive a single loop pass, so looping tests reset the count or kill leftover tweens
 * and destroy their clocks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixtures.h"
#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/stage/AnimationTick.h"
#include "game/stage/BPMTick.h"
#include "game/stage/ImageScaleTick.h"

using namespace engine;
using namespace effects_fixtures;
using game::AnimationTick;
using game::BPMTick;
using game::ImageScaleTick;

namespace {

// Frames of 1/64 s: every beat time and tween position below is exact in binary.
constexpr double kFrame = 1.0 / 64;

// Reads the scale after the beat clock's step and before the tweens move, i.e. what the beat
// itself wrote.
struct ScaleProbe : Component {
    static constexpr int kExecutionOrder = 500;
    // Overwritten on every frame, so a test has to read it before stepping past the beat it is
    // interested in.
    Vector3 seen{};
    void Update() override { seen = transform().localScale(); }
};

class BeatEffectsTest : public ::testing::Test {
protected:
    // The object must be listed before the first step, because the clock reads its list once, at
    // start. The counting callback hears every beat, whether or not the object has a receiver.
    BPMTick* clock(int bpm, GameObject* listed) {
        BPMTick* c = GameObject::Create("Clock")->AddComponent<BPMTick>();
        c->bpm = bpm;
        c->beatObjects.emplace_back(listed);
        c->onTick.add([this](int) { ++beats; });
        return c;
    }
    // The transform's scale and the inactive state are both set before the component is added. On
    // an object that was never active the component has not taken up the transform's scale, so its
    // pulse rests at 0 even when resting is (1, 1, 1).
    ImageScaleTick* pulse(Vector2 scale, Vector3 resting, bool active = true) {
        GameObject* o = GameObject::Create("Light");
        o->transform().setLocalScale(resting);
        if (!active) o->SetActive(false);
        auto* tick = o->AddComponent<ImageScaleTick>();
        tick->scale = scale;
        return tick;
    }

    // Declared before the engine, so it is destroyed after it; the clocks' callbacks write to this
    // count.
    int beats = 0;
    testing_support::TestEngine test;
};

void ExpectScale(const Transform& t, float xy, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(t.localScale().x, xy, 1e-4);
    EXPECT_NEAR(t.localScale().y, xy, 1e-4);
    // Compared exactly, since a pulse works on x and y and writes a plain 0 into z, whatever z the
    // object started with.
    EXPECT_EQ(t.localScale().z, 0.0f);
}

TEST_F(BeatEffectsTest, APulseAt60BpmEasesOutToItsScaleAndBackJustAsTheNextBeatComes) {
    // Frame numbers count from the first beat's frame (frame 1, when the tween's first step is
    // the frame's whole delta), so frame n shows the pulse n/64 s in.
    struct Case {
        const char* what;
        Vector2 scale;
        Vector3 resting;
        bool active;
        // Must be in ascending frame order, because the loop below moves to the next sample only
        // after matching the current one.
        std::vector<std::pair<int, float>> samples;  // frame -> x and y
    };
    // Each half of a pulse lasts 0.5 s, or 32 frames, and eases out as 1 - (1 - t)^2. At frame 16
    // t is 0.5, so 0.75 of the way is done: 1 + 0.75 * 0.2 = 1.15. The return slows down in the
    // same way, giving 1.2 - 0.75 * 0.2 = 1.05 at frame 48.
    const std::vector<Case> cases = {
        {"(1.2, 1.2) from (1, 1)",
         {1.2f, 1.2f},
         {1, 1, 1},
         true,
         {{16, 1.15f}, {32, 1.2f}, {48, 1.05f}, {64, 1.0f}}},
        {"scale left at (0, 0): down to nothing and back", {0, 0}, {1, 1, 1}, true, {{16, 0.25f}, {32, 0}, {64, 1}}},
        {"never active: from and to a zero scale", {1.2f, 1.2f}, {1, 1, 1}, false, {{16, 0.9f}, {32, 1.2f}, {64, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case ends just after its second beat, with a new pulse under way.
        Tweens::killAll();
        ImageScaleTick* tick = pulse(c.scale, c.resting, c.active);
        BPMTick* beat = clock(60, tick->gameObject());
        beats = 0;
        size_t next = 0;
        for (int frame = 1; frame <= 64; ++frame) {
            test.step(kFrame);
            EXPECT_EQ(tick->transform().localScale().z, 0.0f) << "frame " << frame;
            if (next < c.samples.size() && c.samples[next].first == frame) {
                ExpectScale(tick->transform(), c.samples[next].second, ("frame " + std::to_string(frame)).c_str());
                ++next;
            }
        }
        EXPECT_EQ(beats, 1);
        test.step(kFrame);  // 65/64 s: the second beat snaps to rest and starts again
        EXPECT_EQ(beats, 2);
        // A clock left alive would go on adding to the shared beat count during the next case.
        GameObject::DestroyImmediate(beat->gameObject());
        GameObject::DestroyImmediate(tick->gameObject());
    }
}

TEST_F(BeatEffectsTest, At150BpmABeatMidPulseSnapsToRestWhileEveryOutgoingTweenStillStartsItsOwnReturn) {
    ImageScaleTick* tick = pulse({1.2f, 1.2f}, {1, 1, 1});
    auto* probe = tick->gameObject()->AddComponent<ScaleProbe>();
    BPMTick* beat = clock(150, tick->gameObject());  // 0.4 s a beat: frames 1, 26, 52, ...
    std::vector<int> beatFrames;
    beat->onTick.add([&](int) { beatFrames.push_back(int(Time::frameCount())); });
    int64_t first = Time::frameCount() + 1;
    // Steps until frame n, counted from 1 at the clock's first beat. It only moves forward: asking
    // for a frame already passed does nothing.
    auto frameAt = [&](int n) {
        while (Time::frameCount() < first + n - 1) test.step(kFrame);
    };

    frameAt(25);
    EXPECT_EQ(Tweens::activeCount(), 1u);  // the first outgoing tween, 0.1 s from its end
    frameAt(26);
    // After 25 frames the first pulse has reached about 1.19, so a probe reading of exactly 1
    // shows that the beat reset the scale instead of starting from where it was.
    EXPECT_EQ(probe->seen, (Vector3{1, 1, 0}));  // the beat's own write, before the tweens move
    EXPECT_EQ(Tweens::activeCount(), 2u);  // first outgoing, second outgoing
    frameAt(32);  // 0.5 s: the first outgoing tween completes and starts its return
    EXPECT_EQ(Tweens::activeCount(), 2u);  // second outgoing, first return
    frameAt(52);  // third beat
    EXPECT_EQ(probe->seen, (Vector3{1, 1, 0}));
    EXPECT_EQ(Tweens::activeCount(), 3u);
    // The second tween took its first step on frame 26, so its 32nd falls on frame 57. Its return
    // takes its place beside the first return and the third outgoing tween, and the count stays at
    // 3.
    frameAt(57);  // the second outgoing tween completes into its return
    EXPECT_EQ(Tweens::activeCount(), 3u);

    // Overlapping tweens write the same scale in turn. Each runs between 1 and 1.2, so whichever
    // writes last must leave a value within those limits.
    for (int f = 0; f < 200; ++f) {
        test.step(kFrame);
        Vector3 s = tick->transform().localScale();
        ASSERT_GE(s.x, 1.0f - 1e-4f);
        ASSERT_LE(s.x, 1.2f + 1e-4f);
        ASSERT_EQ(s.z, 0.0f);
    }
    GameObject::DestroyImmediate(beat->gameObject());
    // 64 frames make one full second, enough for a pulse begun on the very last beat to go out and
    // come back.
    test.frames(64, kFrame);
    EXPECT_EQ(Tweens::activeCount(), 0u);
    ExpectScale(tick->transform(), 1.0f, "at rest once the beats stop");
}

TEST_F(BeatEffectsTest, APulseOnADestroyedObjectOrComponentLeavesNoTweenBehind) {
    ImageScaleTick* tick = pulse({1.2f, 1.2f}, {1, 1, 1});
    test.step(kFrame);
    // Called directly, without a clock, so exactly one pulse exists and no later beat can add
    // another.
    tick->Tick(60);
    test.frames(10, kFrame);
    ASSERT_EQ(Tweens::activeCount(), 1u);
    GameObject* o = tick->gameObject();
    GameObject::DestroyImmediate(tick);  // the object stays; its pulse must not call back
    test.frames(64, kFrame);
    EXPECT_EQ(Tweens::activeCount(), 0u);
    EXPECT_NE(o, nullptr);
}

TEST_F(BeatEffectsTest, AnimationTickTriggersOncePerBeatAtAnyTempo) {
    for (int bpm : {60, 200}) {
        SCOPED_TRACE(bpm);
        Animator* lamp = AnimatorWith(test, "lamp" + std::to_string(bpm), {"Beat"});
        Animator* bare = AnimatorWith(test, "bare" + std::to_string(bpm), {"Other"});
        auto* tick = GameObject::Create("Tick")->AddComponent<AnimationTick>();
        tick->triggerName = "Beat";
        tick->animators = {Ref<Animator>(lamp), Ref<Animator>(bare)};
        BPMTick* beat = clock(bpm, tick->gameObject());
        beats = 0;
        int triggers = 0;
        // Three seconds. At 60 BPM the beats fall on frames 1, 65 and 129, and the next would need
        // frame 193. At 200 BPM a beat lasts 0.3 s, or 19.2 frames, which fits ten beats counting
        // the one on the first frame.
        for (int f = 0; f < 3 * 64; ++f) {
            test.step(kFrame);
            if (lamp->IsTriggerSet("Beat")) ++triggers;
            // Cleared after each look, since a trigger that stayed set would be counted again on
            // every following frame.
            lamp->ResetTrigger("Beat");
            // This animator has no parameter called Beat; it must be passed over without its other
            // trigger being touched.
            EXPECT_FALSE(bare->IsTriggerSet("Other"));
        }
        EXPECT_EQ(beats, bpm == 60 ? 3 : 10);
        EXPECT_EQ(triggers, beats);
        GameObject::DestroyImmediate(beat->gameObject());
    }
}

TEST_F(BeatEffectsTest, AnObjectWithBothReceiversHearsTheBeatInOnlyTheFirst) {
    for (bool pulseFirst : {true, false}) {
        SCOPED_TRACE(pulseFirst ? "pulse first" : "trigger first");
        Tweens::killAll();
        Animator* lamp = AnimatorWith(test, pulseFirst ? "lampA" : "lampB", {"Beat"});
        GameObject* o = GameObject::Create("Both");
        ImageScaleTick* scale = nullptr;
        AnimationTick* trigger = nullptr;
        auto addPulse = [&] {
            scale = o->AddComponent<ImageScaleTick>();
            scale->scale = {2, 2};
        };
        auto addTrigger = [&] {
            trigger = o->AddComponent<AnimationTick>();
            trigger->triggerName = "Beat";
            trigger->animators = {Ref<Animator>(lamp)};
        };
        // The order in which the components are added is the only difference between the two
        // passes, and it decides which of them the clock finds first.
        if (pulseFirst) addPulse(), addTrigger();
        else addTrigger(), addPulse();
        BPMTick* beat = clock(120, o);
        // Eight frames hold a single beat, as the next one at 120 BPM is 0.5 s away. By then a
        // pulse towards 2 is a quarter through its first half, at 1 + 0.4375, clearly above the
        // 1.0 of an object that never pulsed.
        test.frames(8, kFrame);
        EXPECT_EQ(lamp->IsTriggerSet("Beat"), !pulseFirst);
        EXPECT_EQ(o->transform().localScale().x > 1.0f, pulseFirst);
        GameObject::DestroyImmediate(beat->gameObject());
        GameObject::DestroyImmediate(o);
    }
}

}  // namespace
