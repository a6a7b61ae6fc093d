/*
 * Checks the easing curves as pure functions of progress, a curve and its parameter. The ends must
 * be exact and progress outside 0 to 1 is clamped; between them each curve is tested for its own
 * shape.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Ease.h"

namespace {

// The end value is listed because not every curve ends at 1: Flash with 2 runs finishes back at 0,
// with 3 it finishes at 1.
struct EndPointCase {
    Ease ease;
    float parameter;
    float atEnd;
};

} // namespace

TEST(Ease, EndPointsAreExactAndProgressIsClamped) {
    const EndPointCase cases[] = {
        {Ease::Linear, DefaultEaseParameter(Ease::Linear), 1.0f},
        {Ease::OutQuad, DefaultEaseParameter(Ease::OutQuad), 1.0f},
        {Ease::OutBack, DefaultEaseParameter(Ease::OutBack), 1.0f},
        {Ease::OutBack, 3.0f, 1.0f},
        {Ease::Flash, 2.0f, 0.0f},
        {Ease::Flash, 3.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(EaseProgress(c.ease, 0.0f, c.parameter), 0.0f);
        EXPECT_EQ(EaseProgress(c.ease, 1.0f, c.parameter), c.atEnd);
        EXPECT_EQ(EaseProgress(c.ease, -0.5f, c.parameter), 0.0f);
        EXPECT_EQ(EaseProgress(c.ease, 1.5f, c.parameter), c.atEnd);
    }
}

TEST(Ease, OutBackOvershootsAboutTenPercentThenSettles) {
    const float overshoot = DefaultEaseParameter(Ease::OutBack);
    float peak = 0.0f;
    float peakAt = 0.0f;
    // Samples 1001 points to find the highest value and where it lies.
    for (int step = 0; step <= 1000; ++step) {
        const float t = static_cast<float>(step) / 1000.0f;
        const float value = EaseProgress(Ease::OutBack, t, overshoot);
        if (value > peak) {
            peak = value;
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_LT(peakAt, 1.0f);
    // At the same moment a larger parameter must throw the curve further past its target.
    EXPECT_GT(EaseProgress(Ease::OutBack, peakAt, 3.0f), peak);
}

TEST(Ease, OutQuadSlowsIntoTheEndWithoutOvershoot) {
    // Halfway, 1 - (1 - 0.5)² = 0.75.
    EXPECT_FLOAT_EQ(EaseProgress(Ease::OutQuad, 0.5f, 0.0f), 0.75f);
    float previous = 0.0f;
    for (int step = 1; step <= 100; ++step) {
        const float value = EaseProgress(Ease::OutQuad, static_cast<float>(step) / 100.0f, 0.0f);
        EXPECT_GE(value, previous);
        EXPECT_LE(value, 1.0f);
        previous = value;
    }
}

TEST(Ease, FlashRunsToTheEndAndBack) {
    // The parameter is the number of runs. With 2, a quarter of the time is half of the way up and
    // three quarters is half of the way back. With 4, each run takes a quarter, so 0.25 is a peak
    // and 0.5 is back at the start.
    EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, 0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, 0.5f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, 0.75f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, 0.25f, 4.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseProgress(Ease::Flash, 0.5f, 4.0f), 0.0f);
    EXPECT_EQ(DefaultEaseParameter(Ease::Flash), 2.0f);
}
