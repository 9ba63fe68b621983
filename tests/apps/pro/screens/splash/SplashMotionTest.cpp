/*
 * Tests the splash animation's arithmetic. `introValuesAt` maps elapsed milliseconds to five eased
 * values, compared within 1e-3 against a reference table. `CubicEasing` is checked at its ends,
 * for clamping and for never decreasing. The glow opacity, mark scale, drop and turning angle are
 * checked at chosen points.
 */
#include "apps/pro/screens/splash/SplashMotion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace brisq::app::splash;

namespace {

// An elapsed time and the five values expected at it.
struct IntroCase {
    qint64 ms;
    IntroValues expected;
};

// Reference values from an independent bisection of each stretch's cubic: 0 before the
// stretch, 1 after it.
const IntroCase kIntroCases[] = {
    {0, {0, 0, 0, 0, 0}},
    {350, {0.9614, 0.1014, 0.3408, 0, 0.0728}},
    // The glow is halfway through 150-1050 ms on its symmetric curve: exactly 0.5.
    {600, {0.9995, 0.5, 0.9278, 0, 0.4014}},
    {850, {1, 0.8986, 0.9950, 0.6846, 0.7330}},
    {1100, {1, 1, 1, 1, 0.8945}},
    {1700, {1, 1, 1, 1, 1}},
    {5000, {1, 1, 1, 1, 1}},
    {-20, {0, 0, 0, 0, 0}},
};

} // namespace

TEST(SplashMotion, IntroValuesFollowTheirStretchesAndEasings)
{
    // Negative time gives the same zeros as 0 ms, and from 1700 ms on every value is 1.
    for (const IntroCase &c : kIntroCases) {
        SCOPED_TRACE(c.ms);
        const IntroValues v = introValuesAt(c.ms);
        EXPECT_NEAR(v.mark, c.expected.mark, 1e-3);
        EXPECT_NEAR(v.glow, c.expected.glow, 1e-3);
        EXPECT_NEAR(v.reveal, c.expected.reveal, 1e-3);
        EXPECT_NEAR(v.label, c.expected.label, 1e-3);
        EXPECT_NEAR(v.progress, c.expected.progress, 1e-3);
    }
}

TEST(SplashMotion, CubicEasingMatchesTheCurveAndStaysMonotonic)
{
    // Inputs outside 0 to 1 are clamped: -1 gives 0 and 2 gives 1.
    const CubicEasing easeOut{0.22, 1, 0.36, 1};
    // Control points on the diagonal make the curve the identity, so `linear(t)` is t.
    const CubicEasing linear{0.25, 0.25, 0.75, 0.75};
    EXPECT_DOUBLE_EQ(easeOut(0), 0);
    EXPECT_DOUBLE_EQ(easeOut(1), 1);
    EXPECT_DOUBLE_EQ(easeOut(-1), 0);
    EXPECT_DOUBLE_EQ(easeOut(2), 1);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double t = i / 100.0;
        EXPECT_NEAR(linear(t), t, 1e-6);
        EXPECT_GE(easeOut(t), previous);
        previous = easeOut(t);
    }
}

TEST(SplashMotion, GlowRisesToNinetyFivePercentThenSettlesAtHalf)
{
    const struct {
        double g, opacity;
    } cases[] = {{0, 0}, {0.25, 0.475}, {0.4999, 0.94981}, {0.5, 0.95}, {0.75, 0.725}, {1, 0.5}};
    for (const auto &c : cases)
        EXPECT_NEAR(sunGlowOpacity(c.g), c.opacity, 1e-9) << c.g;
}

TEST(SplashMotion, MarkScaleDropAndTurn)
{
    // Entry takes the scale from 0.86 to 1 and the exit multiplies it by up to 1.04, so (0.5, 0.5)
    // gives 0.93 × 1.02.
    EXPECT_NEAR(sunMarkScale(0, 0), 0.86, 1e-12);
    EXPECT_NEAR(sunMarkScale(1, 0), 1.0, 1e-12);
    EXPECT_NEAR(sunMarkScale(1, 1), 1.04, 1e-12); // the exit grows the mark by 4 %
    EXPECT_NEAR(sunMarkScale(0.5, 0.5), 0.93 * 1.02, 1e-12);
    EXPECT_NEAR(sunMarkDrop(0), 42, 1e-12);
    EXPECT_NEAR(sunMarkDrop(1), 0, 1e-12);
    EXPECT_NEAR(sunMarkAngle(0), 0, 1e-12);
    // 360° per 120 s is 3° a second: 30 s gives 90°, and 180 s gives 540°, which wraps to 180°.
    EXPECT_NEAR(sunMarkAngle(30000), 90, 1e-9);
    EXPECT_NEAR(sunMarkAngle(120000 + 60000), 180, 1e-9); // one turn per 120 s, repeating
}
