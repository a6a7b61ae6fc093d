/*
 * Checks that ServerTimeController turns a device clock into int seconds, with and without a
 * server reference, and that the DateTimeExtensions conversions round and clamp. The controller
 * tests build it over a simulated DeviceClock, whose constructor takes an offset in seconds and
 * which moves on by Advance, so no test has to sleep.
 */
#include <gtest/gtest.h>

#include <climits>

#include "persistence/DateTimeExtensions.h"
#include "persistence/ServerTimeController.h"
#include "platform/DeviceClock.h"

TEST(ServerTimeController, ReadsTheClockOnEveryCall) {
    DeviceClock clock(0, DeviceClock::Mode::Simulated);
    const ServerTimeController timer(clock);
    const int start = timer.GetServerTimestamp();
    EXPECT_EQ(start, clock.NowSeconds());
    EXPECT_EQ(timer.Time(), start);

    // The simulated clock starts on a whole second: 0.6 stays within it, and the further 0.4
    // completes the next one.
    clock.Advance(0.6);
    EXPECT_EQ(timer.GetServerTimestamp(), start) << "two reads within one second agree";
    clock.Advance(0.4);
    EXPECT_EQ(timer.GetServerTimestamp(), start + 1);
    EXPECT_EQ(timer.GetDelta(), start + 1) << "without a reference the delta is the device time";
}

TEST(ServerTimeController, FollowsTheClockOffset) {
    constexpr int kDay = 86400;
    const DeviceClock plain(0, DeviceClock::Mode::Simulated);
    const DeviceClock shifted(-kDay, DeviceClock::Mode::Simulated);
    // The two clocks are made one after the other and may fall on either side of a second, hence
    // the tolerance of 1.
    EXPECT_NEAR(ServerTimeController(shifted).Time(), ServerTimeController(plain).Time() - kDay, 1);
}

TEST(ServerTimeController, RunsOnFromAReference) {
    DeviceClock clock(0, DeviceClock::Mode::Simulated);
    ServerTimeController timer(clock);
    timer.SetServerReferenceTime(1000);
    EXPECT_EQ(timer.Time(), 1000);
    clock.Advance(5.0);
    EXPECT_EQ(timer.Time(), 1005);
    // The delta counts from the moment the reference was set, so it is 5 here and not 1005.
    EXPECT_EQ(timer.GetDelta(), 5);
}

TEST(ServerTimeController, ClockBeyond2038StaysAtTheLastTimestamp) {
    // The offset from now to the largest int, worked out at run time so that the test does not
    // depend on today's date.
    const std::int64_t secondsTo2038 = INT_MAX - DeviceClock().NowSeconds();
    const DeviceClock lastSecond(secondsTo2038, DeviceClock::Mode::Simulated);
    const DeviceClock farFuture(secondsTo2038 + 1'000'000'000'000, DeviceClock::Mode::Simulated);
    EXPECT_NEAR(ServerTimeController(lastSecond).Time(), INT_MAX, 1);
    EXPECT_EQ(ServerTimeController(farFuture).Time(), INT_MAX);
}

TEST(DateTimeExtensions, TimestampsAreWholeSecondsInThe32BitRange) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    const auto epoch = DateTimeExtensions::kEpoch;
    struct Case {
        DateTimeExtensions::DateTime date;
        int expected;
    };
    // Fractions are cut towards zero on both sides of the epoch, so -1999 ms gives -1 and not -2.
    // One second past either end of the int range gives that end instead of wrapping round.
    const Case cases[] = {
        {epoch, 0},
        {epoch + milliseconds(1999), 1},
        {epoch - milliseconds(1999), -1},
        {epoch + seconds(1700000000) + milliseconds(999), 1700000000},
        {epoch + seconds(INT_MAX), INT_MAX},
        {epoch + seconds(INT_MAX) + seconds(1), INT_MAX},
        {epoch + seconds(INT_MIN) - seconds(1), INT_MIN},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DateTimeExtensions::ToTimestamp(test.date), test.expected) << test.expected;
    }
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTimeExtensions::ToDateTime(1700000000)), 1700000000);
    EXPECT_EQ(DateTimeExtensions::ToDateTime(60) - epoch, seconds(60));
}
