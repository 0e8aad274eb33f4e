#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(engine::Random::Range(0, 1000));
    return out;
}

TEST(RandomTest, TheSameSeedReplaysTheSameDrawsAndAnotherSeedDiffers) {
    engine::Random::seed(42);
    auto first = draws(50);
    engine::Random::seed(42);
    EXPECT_EQ(draws(50), first);
    engine::Random::seed(42ull | (1ull << 40));
    EXPECT_NE(draws(50), first);
    EXPECT_EQ(engine::Random::currentSeed(), 42ull | (1ull << 40));
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndEmptyRangesGiveTheMinimum) {
    engine::Random::seed(7);
    for (int i = 0; i < 2000; ++i) {
        int whole = engine::Random::Range(3, 6);
        EXPECT_GE(whole, 3);
        EXPECT_LT(whole, 6);
        float part = engine::Random::Range(-1.5f, 2.5f);
        EXPECT_GE(part, -1.5f);
        EXPECT_LE(part, 2.5f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
    EXPECT_EQ(engine::Random::Range(2.0f, 1.0f), 2.0f);
}

}  // namespace
