/*
 * Checks the two ways a clock can run. By default it reads the system time plus a fixed offset and
 * ignores Advance; in simulated mode it takes the system time once as its start and then moves
 * only by the steps given to Advance.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "platform/DeviceClock.h"

namespace {

std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

constexpr std::int64_t kHour = 3600;

} // namespace

TEST(DeviceClock, FollowsTheDeviceShiftedByTheOffset) {
    for (const std::int64_t offset : {std::int64_t{0}, kHour, -kHour}) {
        DeviceClock clock(offset);
        // The reading is bracketed by two system readings, so a second that ticks over in between
        // cannot fail the test.
        const std::int64_t before = SystemSeconds();
        const std::int64_t now = clock.NowSeconds();
        const std::int64_t after = SystemSeconds();
        EXPECT_GE(now, before + offset);
        EXPECT_LE(now, after + offset);
        clock.Advance(kHour);
        EXPECT_LE(clock.NowSeconds(), SystemSeconds() + offset) << "a device clock does not take frames";
    }
}

TEST(DeviceClock, SimulatedTimeMovesOnlyWithFrames) {
    const std::int64_t before = SystemSeconds();
    DeviceClock clock(kHour, DeviceClock::Mode::Simulated);
    const std::int64_t start = clock.NowSeconds();
    EXPECT_GE(start, before + kHour);
    EXPECT_LE(start, SystemSeconds() + kHour);

    // 1/60 has no exact binary form, so sixty steps must still count as one whole second despite
    // rounding.
    constexpr double kFrame = 1.0 / 60.0;
    for (int frame = 1; frame < 60; ++frame)
        clock.Advance(kFrame);
    EXPECT_EQ(clock.NowSeconds(), start) << "59 frames are less than a second";
    clock.Advance(kFrame);
    EXPECT_EQ(clock.NowSeconds(), start + 1) << "60 frames of 1/60 s make one second";

    // 36,000 frames at 60 a second are 600 seconds.
    for (int frame = 0; frame < 60 * 60 * 10; ++frame)
        clock.Advance(kFrame);
    EXPECT_EQ(clock.NowSeconds(), start + 1 + 600) << "ten minutes of frames do not drift";

    // A negative or NaN step is ignored, so the clock stays at start + 601.
    clock.Advance(-5.0);
    clock.Advance(std::nan(""));
    EXPECT_EQ(clock.NowSeconds(), start + 601) << "time never runs back";
    clock.Advance(kHour);
    EXPECT_EQ(clock.NowSeconds(), start + 601 + kHour);
}
