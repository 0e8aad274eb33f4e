/*
 * Steps a test engine by hand and checks the stage's decorative motions: a parallax layer, two
 * sways, a random shake and an endless rotation. A test creates objects, sets their public fields,
 * advances frames and then reads back transforms, drawn values, running tweens or the log. The
 * random generator and the tween list are shared by the whole program, so tests that depend on
 * them seed or empty them first. Several components draw their values on enable or in Start, so
 * the order of creating, configuring, enabling and stepping matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "EffectsFixtures.h"
#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/MovingLopUI.h"
#include "game/stage/MovingLoop.h"
#include "game/stage/ParallaxBackground.h"
#include "game/stage/RotationLoop.h"
#include "game/stage/ShakeRandom.h"

using namespace engine;
using namespace effects_fixtures;
using game::MovingLoop;
using game::MovingLopUI;
using game::ParallaxBackground;
using game::RotationLoop;
using game::ShakeRandom;
using testing_support::LogCapture;

namespace {

// A power of two, so summed frame times stay exact in binary: 64 frames make exactly one second
// and frame counts convert to times without drift.
constexpr double kFrame = 1.0 / 64;

class DecorativeMotionTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last, and it also covers the
    // engine's own start and shutdown.
    LogCapture log;
    testing_support::TestEngine test;
};

// The expected layer move is multiplier times root move, for example 0.25 * -4 = -1. A negative
// multiplier moves the layer against the root, and 0 pins it.
TEST_F(DecorativeMotionTest, AParallaxLayerMovesItsShareOfTheStageRootsMoveOverTheNextFrame) {
    struct Case {
        float multiplier;
        float rootMove;
        float layerMove;
    };
    const std::vector<Case> cases = {{0.5f, 2, 1}, {-1, 2, -2}, {0, 3, 0}, {0.25f, -4, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        RunningSong song = RunningSong::Make();
        song.stageRoot->transform().setPosition({5, 1, 0});  // where the root stands does not matter
        auto* layer = GameObject::Create("Clouds")->AddComponent<ParallaxBackground>();
        layer->transform().setPosition({10, 3, 0});
        layer->parallaxEffectMultiplier = c.multiplier;
        test.step(kFrame);  // Start finds the root
        EXPECT_EQ(layer->followTarget.get(), song.stageRoot);
        EXPECT_EQ(layer->transform().position(), (Vector3{10, 3, 0}));

        song.stageRoot->transform().translate({c.rootMove, 0, 0});
        test.step(kFrame);  // measured at the end of this frame...
        EXPECT_FLOAT_EQ(layer->transform().position().x, 10);
        test.step(kFrame);  // ...and made over the next one
        EXPECT_FLOAT_EQ(layer->transform().position().x, 10 + c.layerMove);
        EXPECT_FLOAT_EQ(layer->transform().position().y, 3);
        test.frames(5, kFrame);
        EXPECT_FLOAT_EQ(layer->transform().position().x, 10 + c.layerMove) << "a still root leaves it still";
        // The engine lives for the whole test, so each case removes its layer and song before the
        // next one makes its own.
        GameObject::DestroyImmediate(layer->gameObject());
        GameObject::DestroyImmediate(song.holder);
        GameObject::DestroyImmediate(song.stageRoot);
    }
}

TEST_F(DecorativeMotionTest, AParallaxLayerOutsideASongStaysStillAndPicksUpASongThatStartsLater) {
    GameObject* loose = GameObject::Create("NotTheStage");
    auto* layer = GameObject::Create("Hills")->AddComponent<ParallaxBackground>();
    layer->parallaxEffectMultiplier = 0.5f;
    test.frames(3, kFrame);
    // Following this object by mistake would show, since 0.5 * 4 would put the layer at x = 2.
    loose->transform().translate({4, 0, 0});
    test.frames(3, kFrame);
    EXPECT_EQ(layer->transform().position(), (Vector3{}));
    EXPECT_FALSE(layer->followTarget);

    RunningSong song = RunningSong::Make();
    // If the root's standing place counted as a move, the layer would jump by 0.5 * 7 = 3.5.
    song.stageRoot->transform().setPosition({7, 0, 0});
    test.frames(2, kFrame);  // found at its place: no jump
    EXPECT_EQ(layer->transform().position(), (Vector3{}));
    song.stageRoot->transform().translate({2, 0, 0});
    test.frames(2, kFrame);
    EXPECT_FLOAT_EQ(layer->transform().position().x, 1);

    // Only the controller's holder goes; the stage root still exists and moves on. A layer that
    // kept following it would reach x = 2 instead of staying at 1.
    GameObject::DestroyImmediate(song.holder);  // the song ends: the layer stops following
    song.stageRoot->transform().translate({2, 0, 0});
    test.frames(3, kFrame);
    EXPECT_FLOAT_EQ(layer->transform().position().x, 1);
}

// The sway replaces x instead of adding to it: the lantern starts at x = 8 but must stay within -3
// to 3, while y and z keep their values.
TEST_F(DecorativeMotionTest, MovingLoopSwaysAboutZeroWithinItsAmplitudeAndPeriodPiAtTheDefaults) {
    Random::seed(11);
    auto* sway = GameObject::Create("Lantern")->AddComponent<MovingLoop>();
    sway->transform().setPosition({8, 2, 1});
    // Both start outside the sway's range on the wrong side, so the first frame replaces them and
    // the extremes come from real samples.
    float low = 10, high = -10;
    for (int f = 0; f < 7 * 64; ++f) {  // more than two periods
        test.step(kFrame);
        float x = sway->transform().position().x;
        ASSERT_GE(x, -3.0f - 1e-4f);
        ASSERT_LE(x, 3.0f + 1e-4f);
        ASSERT_EQ(x, sway->offsetX);
        ASSERT_EQ(sway->transform().position().y, 2.0f);
        ASSERT_EQ(sway->transform().position().z, 1.0f);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LT(low, -2.99f);
    EXPECT_GT(high, 2.99f);
    float x0 = sway->offsetX;
    // 64 of these steps add up to pi / 2, half of the period pi. A different period would not land
    // on the mirrored offset.
    const double step = std::numbers::pi / 128;
    test.frames(64, step);  // half a period: the other side
    EXPECT_NEAR(sway->offsetX, -x0, 2e-3);
    test.frames(64, step);  // a whole period: back where it was
    EXPECT_NEAR(sway->offsetX, x0, 2e-3);
}

TEST_F(DecorativeMotionTest, EachEnableDrawsAPhaseAndADirectionFromTheSeededGenerator) {
    // Returns 80 values, phase and speed in turn for each of 40 enables. Hiding comes first in the
    // loop because the object is created active, and enabling it again would change nothing.
    auto run = [&](uint64_t seed) {
        Random::seed(seed);
        GameObject* o = GameObject::Create("Lantern");
        auto* sway = o->AddComponent<MovingLoop>();
        std::vector<float> draws;
        for (int enable = 0; enable < 40; ++enable) {
            o->SetActive(false);
            o->SetActive(true);
            draws.push_back(sway->phase);
            draws.push_back(sway->speed);
        }
        GameObject::DestroyImmediate(o);
        return draws;
    };
    std::vector<float> first = run(5);
    EXPECT_EQ(first, run(5));
    EXPECT_NE(first, run(6));
    int forward = 0, backward = 0;
    // Walks the list in pairs, phase at even places and speed right after it. The sign of the
    // speed is the direction, so its size must stay 2 either way.
    for (size_t i = 0; i < first.size(); i += 2) {
        float phase = first[i], speed = first[i + 1];
        ASSERT_EQ(std::abs(speed), 2.0f);
        (speed > 0 ? forward : backward)++;
        ASSERT_LE(std::abs(phase), 0.5f);  // a draw in [0, 1] over a speed of 2
    }
    EXPECT_GT(forward, 0);
    EXPECT_GT(backward, 0);
}

TEST_F(DecorativeMotionTest, AStillSwayStaysANumberAndTheInterfaceSwayMovesOnlyARectangle) {
    auto* still = GameObject::Create("Still")->AddComponent<MovingLoop>();
    // The component was already enabled when it was added, with its default speed. Toggling the
    // object makes it draw again with speed 0, where dividing by the speed would not give a finite
    // phase; the phase must be 0 and x a full amplitude from zero.
    still->speed = 0;
    still->gameObject()->SetActive(false);
    still->gameObject()->SetActive(true);
    test.frames(3, kFrame);
    EXPECT_EQ(still->phase, 0.0f);
    EXPECT_TRUE(std::isfinite(still->transform().position().x));
    EXPECT_FLOAT_EQ(std::abs(still->transform().position().x), 3.0f);

    GameObject* element = GameObject::Create("Badge");
    auto* rect = element->AddComponent<RectTransform>();
    rect->anchoredPosition = {40, 25};
    // Hidden while the sway is added, so that its amplitude is set before the enable that looks up
    // the rectangle.
    element->SetActive(false);
    auto* ui = element->AddComponent<MovingLopUI>();
    ui->amplitude = 30;
    element->SetActive(true);
    EXPECT_EQ(ui->ownRect.get(), rect);
    float low = 100, high = -100;
    for (int f = 0; f < 4 * 64; ++f) {
        test.step(kFrame);
        ASSERT_EQ(rect->anchoredPosition.y, 25.0f);
        // The rectangle's starting x of 40 is dropped, as the sway writes its offset straight into
        // the anchored position.
        ASSERT_EQ(rect->anchoredPosition.x, ui->offsetX);
        low = std::min(low, rect->anchoredPosition.x);
        high = std::max(high, rect->anchoredPosition.x);
    }
    EXPECT_GE(low, -30.0f - 1e-3f);
    EXPECT_LE(high, 30.0f + 1e-3f);
    EXPECT_LT(low, -29.0f);
    EXPECT_GT(high, 29.0f);

    // Without a rectangle the sway must leave the plain transform alone and not fall back to
    // moving it.
    GameObject* bare = GameObject::Create("NoRect");
    bare->transform().setPosition({4, 0, 0});
    bare->AddComponent<MovingLopUI>();
    test.frames(10, kFrame);
    EXPECT_EQ(bare->transform().position(), (Vector3{4, 0, 0}));
}

TEST_F(DecorativeMotionTest, AShakeComesAfterTheSamePauseEveryLoopStaysWithinItsStrengthAndDiesWithItsComponent) {
    struct Case {
        const char* what;
        float minDelay, maxDelay;
    };
    // The second range has its ends swapped, and its pause must still fall between 4 and 5.
    const std::vector<Case> cases = {{"the defaults", 3, 6}, {"a range set backwards", 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftover tweens would spoil the count of zero expected at the end of the case.
        Tweens::killAll();
        Random::seed(42);
        GameObject* o = GameObject::Create("Sign");
        // A rest angle other than 0 shows that the shake swings about the object's own angle and
        // returns to it.
        o->transform().setLocalRotation(10);
        auto* shake = o->AddComponent<ShakeRandom>();
        shake->minDelay = c.minDelay;
        shake->maxDelay = c.maxDelay;
        test.step(kFrame);  // Start draws the pause
        float lo = std::min(c.minDelay, c.maxDelay), hi = std::max(c.minDelay, c.maxDelay);
        ASSERT_GE(shake->delay, lo);
        ASSERT_LE(shake->delay, hi);

        // The frames on which a shake begins (the angle leaves its rest) and ends (returns).
        std::vector<double> begins, ends;
        bool moving = false;
        double startTime = Time::time() - kFrame;  // the sequence's first step was the start frame's
        float widest = 0;
        // Stops just short of the end of the third loop. With a pause of 4 and a shake of 1, for
        // example, shakes begin at 4, 9 and 14, and watching ends near 14.9.
        while (Time::time() - startTime < 3 * (shake->delay + shake->duration) - 0.1) {
            test.step(kFrame);
            float off = o->transform().localRotation() - 10;
            widest = std::max(widest, std::abs(off));
            // The small threshold keeps rounding in the angle from counting as movement.
            bool now = std::abs(off) > 1e-4f;
            if (now && !moving) begins.push_back(Time::time() - startTime);
            if (!now && moving) ends.push_back(Time::time() - startTime);
            moving = now;
        }
        ASSERT_EQ(begins.size(), 3u);
        // The third shake may still be fading when the watch stops, so only two ends are certain.
        ASSERT_GE(ends.size(), 2u);
        for (size_t k = 0; k < begins.size(); ++k)
            EXPECT_NEAR(begins[k], shake->delay + k * (shake->delay + shake->duration), 2 * kFrame) << "shake " << k;
        for (size_t k = 0; k < ends.size(); ++k)
            EXPECT_NEAR(ends[k], (k + 1) * (shake->delay + shake->duration), 0.15) << "shake " << k;  // it fades out
        EXPECT_GT(widest, 1.0f);
        EXPECT_LE(widest, 70.0f + 1e-3f);

        // Made while the component is alive, because the same id is needed to look for its tweens
        // after the component is gone.
        TweenId id(shake);
        EXPECT_TRUE(Tweens::isTweening(id));
        GameObject::DestroyImmediate(shake);
        EXPECT_FALSE(Tweens::isTweening(id));
        EXPECT_EQ(Tweens::activeCount(), 0u);
        GameObject::DestroyImmediate(o);
    }

    // The same seed, the same pause.
    auto pauseFor = [&](uint64_t seed) {
        // Seeding must come before the step, since the pause is drawn in Start on that first
        // frame.
        Random::seed(seed);
        auto* shake = GameObject::Create("Sign")->AddComponent<ShakeRandom>();
        test.step(kFrame);
        float delay = shake->delay;
        GameObject::DestroyImmediate(shake->gameObject());
        return delay;
    };
    EXPECT_EQ(pauseFor(3), pauseFor(3));
}

TEST_F(DecorativeMotionTest, RotationLoopTurnsAtAnEvenSpeedAndATurnOfNoLengthWarnsAndStays) {
    struct Case {
        float turnDuration;
        std::vector<std::pair<int, float>> samples;  // frame -> degrees (mod 360)
    };
    // A turn of 10 seconds takes 640 frames, so frame 160 is a quarter turn. Frame 800 is 450
    // degrees, which wraps to 90 and shows that the spin goes on past one turn.
    const std::vector<Case> cases = {
        {10, {{160, 90}, {320, 180}, {480, 270}, {640, 0}, {800, 90}}},
        {4, {{64, 90}, {256, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnDuration);
        Tweens::killAll();
        auto* spin = GameObject::Create("Wheel")->AddComponent<RotationLoop>();
        spin->turnDuration = c.turnDuration;
        // Kept across the samples, so each one steps only the frames that remain: from 160 to 320
        // is another 160.
        int frame = 0;
        for (auto [at, degrees] : c.samples) {
            while (frame < at) {
                test.step(kFrame);
                ++frame;
            }
            float angle = std::fmod(spin->transform().localRotation(), 360.0f);
            // A finished turn can read just below 360. Taking 360 off turns 359.995 into -0.005,
            // which is then close to the expected 0.
            if (angle > 359.99f) angle -= 360;
            EXPECT_NEAR(angle, degrees, 1e-2) << "frame " << at;
        }
        GameObject::DestroyImmediate(spin->gameObject());
    }

    for (float bad : {0.0f, -2.0f}) {
        // Emptied for each value, so the warning for 0 cannot pass as the warning for -2.
        log.clear();
        auto* spin = GameObject::Create("Stuck")->AddComponent<RotationLoop>();
        spin->turnDuration = bad;
        test.frames(5, kFrame);
        EXPECT_EQ(spin->transform().localRotation(), 0.0f);
        EXPECT_EQ(Tweens::activeCount(), 0u);
        EXPECT_TRUE(log.contains("turnDuration", LogLevel::Warning));
    }
}

}  // namespace
