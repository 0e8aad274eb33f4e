#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Text.h"

using engine::text::formatFloatShortest;

namespace {

TEST(CoreTextTest, ShortestFloatTextReadsBackAsTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {97.5f, "97.5"},
        {100.0f, "100"},
        {33.33f, "33.33"},  // 33.3300018...: the float's nearest short text, not its exact value
        {0.1f, "0.1"},
        {66.66f, "66.66"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {1e15f, "1E+15"},
        {123456789012345.0f, "123456790000000"},  // the float nearest, in its shortest digits
        {3.4028235e38f, "3.4028235E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        const std::string text = formatFloatShortest(c.value);
        EXPECT_EQ(text, c.text) << c.text;
        if (std::isfinite(c.value) && text.find('E') == std::string::npos) {
            auto back = engine::text::parseFloat(text);
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(*back, c.value) << text;
        }
    }
}

TEST(CoreTextTest, EveryAccuracyWithTwoDecimalsPrintsAsWritten) {
    // Accuracies are whole hundredths divided by 100 in single precision: each must print as
    // its two-decimal text, trailing zeros dropped.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
        const float accuracy = float(hundredths) / 100.0f;
        std::string expected = std::to_string(hundredths / 100);
        const int cents = hundredths % 100;
        if (cents % 10 != 0) expected += "." + std::to_string(cents / 10) + std::to_string(cents % 10);
        else if (cents != 0) expected += "." + std::to_string(cents / 10);
        ASSERT_EQ(formatFloatShortest(accuracy), expected) << hundredths;
    }
}

}  // namespace
