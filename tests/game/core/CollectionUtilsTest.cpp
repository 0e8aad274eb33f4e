/*
 * Checks the list helpers with scripted random sources, functions that take an exclusive upper
 * bound and return an index, and then with the shared source used when none is passed.
 */
#include "game/core/CollectionUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

using game::CollectionUtils;

namespace {

TEST(CollectionUtilsTest, ShuffleRunsFromTheLastPositionDown) {
    int draws = 0;
    auto alwaysZero = [&](int32_t) { ++draws; return 0; };
    auto alwaysHighest = [&](int32_t upper) { ++draws; return upper - 1; };

    std::vector<int> list{1, 2, 3, 4};
    CollectionUtils::Shuffle(list, alwaysZero);
    // The swaps with position 0 run from the end: 1 2 3 4 becomes 4 2 3 1, then 3 2 4 1, then 2 3
    // 4 1. Position 0 needs no draw, hence three draws for four elements.
    EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(draws, 3);

    list = {1, 2, 3, 4};
    // The highest draw is the current position itself, so each swap leaves the list as it was.
    CollectionUtils::Shuffle(list, alwaysHighest);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));

    draws = 0;
    std::vector<int> one{9}, none;
    CollectionUtils::Shuffle(one, alwaysZero);
    CollectionUtils::Shuffle(none, alwaysZero);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(draws, 0);

    // The shared source keeps every element.
    std::vector<int> many(50);
    for (int i = 0; i < 50; ++i) many[size_t(i)] = i;
    auto shuffled = many;
    CollectionUtils::Shuffle(shuffled);
    // The shared source's order can't be predicted, so only the contents are compared, after
    // sorting.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

TEST(CollectionUtilsTest, RandomElementAndEmptiness) {
    const std::vector<std::string> songs{"a", "b", "c"};
    EXPECT_EQ(CollectionUtils::RandomElement(songs, [](int32_t upper) { return upper - 1; }), "c");
    EXPECT_EQ(CollectionUtils::RandomElement(songs, [](int32_t) { return 99; }), "c");  // held to the range
    EXPECT_EQ(CollectionUtils::RandomElement(std::vector<std::string>{}), std::nullopt);
    for (int i = 0; i < 20; ++i) EXPECT_NE(CollectionUtils::RandomElement(songs), std::nullopt);
    // The element type is spelled out because it can't be deduced from nullptr.
    EXPECT_TRUE(CollectionUtils::IsNullOrEmpty<int>(nullptr));
    std::vector<int> empty, one{1};
    EXPECT_TRUE(CollectionUtils::IsNullOrEmpty(&empty));
    EXPECT_FALSE(CollectionUtils::IsNullOrEmpty(&one));
}

}  // namespace
