/*
 * Runs rotation and position shakes frame by frame at 1/60 s and checks seeding, range, fade-out
 * and alternation on the values that come out. record() gives each rotation run a fresh object
 * resting at 15 degrees, so every swing is measured as an offset from 15. The position test steps
 * its own object because it checks each axis after every frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class ShakeTweenTest : public ::testing::Test {
protected:
    // The rotation of a fresh object through a whole shake, one value a frame.
    std::vector<float> record(uint32_t seed, float randomness, bool fadeOut) {
        // Reseeding before each run makes the result depend on the arguments alone, so two runs
        // with seed 42 can be compared as whole vectors.
        Tweens::seedShakes(seed);
        GameObject* o = GameObject::Create("Shaker");
        o->transform().setLocalRotation(15);
        bool done = false;
        Tweens::shakeRotation(o->transform(), 1, {0, 0, 70}, 10, randomness, fadeOut)
            .setEase(Ease::Linear)
            .onComplete([&] { done = true; });
        std::vector<float> angles;
        // The cap ends the loop if completion never comes; a one-second shake needs 60 frames.
        while (!done && angles.size() < 200) {
            test.step(1.0 / 60);
            angles.push_back(o->transform().localRotation());
        }
        GameObject::Destroy(o);
        return angles;
    }
    testing_support::TestEngine test;
};

TEST_F(ShakeTweenTest, SameSeedSameShakeAndItEndsWhereItBegan) {
    auto first = record(42, 90, true);
    auto again = record(42, 90, true);
    auto other = record(43, 90, true);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_FLOAT_EQ(first.back(), 15);
    float widest = 0;
    for (float a : first) widest = std::max(widest, std::abs(a - 15));
    EXPECT_LE(widest, 70.0f + 1e-3f);
    EXPECT_GT(widest, 10.0f);
}

TEST_F(ShakeTweenTest, FadeOutShrinksTheSwingsTowardsTheEnd) {
    auto swing = [](const std::vector<float>& angles, size_t from, size_t to) {
        float widest = 0;
        for (size_t i = from; i < to; ++i) widest = std::max(widest, std::abs(angles[i] - 15));
        return widest;
    };
    auto fading = record(7, 0, true);
    auto steady = record(7, 0, false);
    EXPECT_LT(swing(fading, 45, 60), swing(fading, 0, 15) * 0.5f);
    // Ten jumps in 60 frames take six frames each; stopping at 54 leaves out the last jump, which
    // brings the angle back to rest.
    EXPECT_GT(swing(steady, 45, 54), swing(steady, 0, 15) * 0.8f);
}

TEST_F(ShakeTweenTest, WithoutRandomnessTheSwingsAlternateSides) {
    auto angles = record(3, 0, false);
    // Sample at the jump points: ten jumps in one second, one every six frames.
    int flips = 0;
    float previous = 0;
    // Visits indices 5, 11 and so on up to 53: nine samples, so at most eight flips. Index 59 is
    // left out because the shake is back at rest there.
    for (size_t i = 5; i + 6 < angles.size(); i += 6) {
        float side = angles[i] - 15;
        if (previous != 0 && (side > 0) != (previous > 0)) ++flips;
        previous = side;
    }
    EXPECT_GE(flips, 7);
}

TEST_F(ShakeTweenTest, PositionShakeStaysWithinTheStrengthOnEachAxis) {
    Tweens::seedShakes(9);
    GameObject* o = GameObject::Create("Shaker");
    o->transform().setLocalPosition({1, 2, 0});
    Tweens::shakePosition(o->transform(), 0.5f, {0.5f, 0.25f, 0}, 20, 90, false);
    // The shake lasts 30 frames; the other ten check that the object stays at rest afterwards.
    for (int i = 0; i < 40; ++i) {
        test.step(1.0 / 60);
        Vector3 p = o->transform().localPosition();
        EXPECT_LE(std::abs(p.x - 1), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(p.y - 2), 0.25f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
    EXPECT_EQ(o->transform().localPosition(), Vector3(1, 2, 0));
}

}  // namespace
