/*
 * Samples the easing curves and checks the properties they share: fixed ends, clamping, range,
 * steady rise and symmetry. Sweeps over one table of eases cover the general rules, with
 * exceptions picked out by enum value or by words in the ease's name. A separate table pins exact
 * values, so a curve with the right general shape but the wrong formula is caught as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Linear plus In, Out and InOut of ten families, 31 in all. The list is kept by hand: an ease
// missing here is skipped by every sweep below.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

// Back and Elastic leave the 0 to 1 range by design. Bounce is not listed: it falls back between
// bounces but stays in range.
bool overshoots(Ease e) {
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
           e == Ease::OutElastic || e == Ease::InOutElastic;
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(Easing::name(e)));
        // Comparing floats with 0 leaves practically no slack, so an exponential curve needs its
        // start pinned: 2^(10t - 10) alone gives about 0.001 at t = 0.
        EXPECT_FLOAT_EQ(Easing::evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Easing::evaluate(e, 1), 1);
        EXPECT_FLOAT_EQ(Easing::evaluate(e, -0.5f), 0);
        EXPECT_FLOAT_EQ(Easing::evaluate(e, 1.5f), 1);
    }
}

TEST(EaseTest, CurvesWithoutOvershootStayInRangeAndAllButBounceRiseSteadily) {
    for (Ease e : kAll) {
        if (overshoots(e)) continue;
        std::string name(Easing::name(e));
        SCOPED_TRACE(name);
        bool bounces = name.find("Bounce") != std::string::npos;
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            float v = Easing::evaluate(e, i / 200.0f);
            if (!bounces) {
                // The 1e-6 slack absorbs float rounding between neighbouring samples, which lie
                // 0.005 apart in t.
                EXPECT_GE(v, previous - 1e-6f) << "at " << i / 200.0f;
            }
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1 + 1e-6f);
            previous = v;
        }
    }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAndMirrorAboutIt) {
    for (Ease e : kAll) {
        std::string name(Easing::name(e));
        // rfind with position 0 can match only at the start, so this is a prefix test: "InOutSine"
        // passes, "InSine" and "Linear" are skipped.
        if (name.rfind("InOut", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR(Easing::evaluate(e, 0.5f), 0.5f, 1e-5f);
        for (float t : {0.1f, 0.25f, 0.4f})
            EXPECT_NEAR(Easing::evaluate(e, t) + Easing::evaluate(e, 1 - t), 1.0f, 1e-4f) << "at " << t;
    }
}

TEST(EaseTest, KnownPointsOfTheFamilies) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the formulas. OutCubic at 0.5 is 1 - 0.5^3 = 0.875, OutSine at 1/3 is
    // sin(30 degrees) = 0.5, InExpo at 0.9 is 2^-1 = 0.5, and InCirc at 0.6 is 1 - sqrt(1 - 0.36)
    // = 0.2.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutSine, 1.0f / 3, 0.5f},
        {Ease::InExpo, 0.9f, 0.5f},        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, // first bounce lands on the target
        {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::evaluate(c.ease, c.t), c.expected, 1e-4f) << Easing::name(c.ease) << " at " << c.t;
    // Back goes below the start before heading for the target; elastic swings past it.
    EXPECT_LT(Easing::evaluate(Ease::InBack, 0.2f), 0.0f);
    // The mirror of the InBack check: an out curve at 0.8 is 1 minus the in curve at 0.2, so a dip
    // below 0 there becomes a rise above 1 here.
    EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(Easing::evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
