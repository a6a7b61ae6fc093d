/*
 * Checks how a number of seconds becomes text in three forms: abbreviated, spelled out and clock.
 * The abbreviated form runs from a table with one named test per row; the other forms, the float
 * entry points and the splitting callback have tests of their own. The fixture writes the unit
 * names into translation files and selects English before a test body runs, so the expected
 * letters and words come from there. The last test covers the unit tables and the splitting of
 * chrono spans.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "FormattingFixture.h"
#include "common/FloatExtensions.h"
#include "common/IntExtensions.h"
#include "common/TimeExtensionsUtil.h"

namespace {

using TU = TimeExtensionsUtil;

// One row: the four arguments in call order and the text they must give.
struct ShortCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use letters
    // and digits.
    const char* name;
    int seconds;
    // Counts the units written, not those passed over: 3605 seconds with 2 gives "1H 5S", because
    // the zero minutes use up no place. -1 sets no limit, while 0 gives the same text as 1.
    int maxTimeUnits;
    // What is left below this unit is dropped, yet the unit itself is written when nothing else
    // is: 59 seconds down to MINUTE read "0M".
    TU::TIME_UNIT lowest;
    // Takes all the time above it: 90000 seconds up to HOUR read "25H", not a day and an hour.
    TU::TIME_UNIT highest;
    const char* text;
};

// Countdowns and boost durations as the menus show them (S, M, H, D are the fixture's names).
const ShortCase kShortCases[] = {
    {"EveryUnit", 3725, -1, TU::SECOND, TU::DAY, "1H 2M 5S"},
    {"TwoUnits", 3725, 2, TU::SECOND, TU::DAY, "1H 2M"},
    {"ZeroUnitsAreSkippedAndNotCounted", 3605, 2, TU::SECOND, TU::DAY, "1H 5S"},
    {"DaysAndHours", 90000, -1, TU::SECOND, TU::DAY, "1D 1H"},
    {"NothingLeftShowsTheLowestUnit", 0, -1, TU::SECOND, TU::DAY, "0S"},
    {"LessThanTheLowestUnit", 59, 2, TU::MINUTE, TU::HOUR, "0M"},
    {"TruncatedNeverRoundedUp", 3599, 1, TU::SECOND, TU::DAY, "59M"},
    {"HoursBeyondADayStayHours", 90000, 2, TU::MINUTE, TU::HOUR, "25H"},
    {"OneUnitAtMost", 90061, 1, TU::SECOND, TU::DAY, "1D"},
    {"NoLimitOnZeroMaximum", 90061, 0, TU::SECOND, TU::DAY, "1D"},
    {"NegativeWritesTheLowestRemainder", -3725, -1, TU::SECOND, TU::DAY, "-5S"},
    {"HighestBelowLowestIsEmpty", 3725, -1, TU::HOUR, TU::MINUTE, ""},
    {"UnitsOutsideTheTableAreHeldToIt", 90061, -1, static_cast<TU::TIME_UNIT>(-3),
     static_cast<TU::TIME_UNIT>(9), "1D 1H 1M 1S"},
    {"LargestInt", std::numeric_limits<int>::max(), -1, TU::SECOND, TU::DAY, "24855D 3H 14M 7S"},
};

// FormattingFixture is a plain fixture, so the parameter interface is mixed in beside it to give
// the tests GetParam().
class ShortReadableTimeTest : public FormattingFixture, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortReadableTimeTest, WritesTheCountdown) {
    const auto& c = GetParam();
    EXPECT_EQ(IntExtensions::ToShortReadableTime(c.seconds, c.maxTimeUnits, c.lowest, c.highest), c.text);
}

INSTANTIATE_TEST_SUITE_P(Durations, ShortReadableTimeTest, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DurationTest = FormattingFixture;

// 172861 is 2 days, 0 hours, 1 minute and 1 second. The zero hours take no place, so the limit of
// 2 is reached at the minute and the second is dropped.
TEST_F(DurationTest, LongFormSpellsSingularAndPluralNames) {
    EXPECT_EQ(IntExtensions::ToLongReadableTime(3660, -1, TU::SECOND, TU::DAY), "1 hour 1 minute");
    EXPECT_EQ(IntExtensions::ToLongReadableTime(7200, -1, TU::SECOND, TU::DAY), "2 hours");
    EXPECT_EQ(IntExtensions::ToLongReadableTime(0, -1, TU::SECOND, TU::DAY), "0 seconds");
    EXPECT_EQ(IntExtensions::ToLongReadableTime(172861, 2, TU::SECOND, TU::DAY), "2 days 1 minute");
}

// Unlike the other two forms, the clock keeps zero units inside the range, so 65 seconds up to
// HOUR start with "0:".
TEST_F(DurationTest, ClockFormPadsEveryUnitAfterTheFirst) {
    EXPECT_EQ(IntExtensions::ToCronometer(3725, TU::SECOND, TU::HOUR), "1:02:05");
    EXPECT_EQ(IntExtensions::ToCronometer(65, TU::SECOND, TU::HOUR), "0:01:05");
    EXPECT_EQ(IntExtensions::ToCronometer(0, TU::SECOND, TU::MINUTE), "0:00");
    EXPECT_EQ(IntExtensions::ToCronometer(90061, TU::SECOND, TU::DAY), "1:01:01:01");
    EXPECT_EQ(IntExtensions::ToCronometer(36000, TU::MINUTE, TU::HOUR), "10:00");
    // Division truncates toward zero, so -65 splits into -1 and -5. Each part carries its own
    // sign, and the padding zero goes between sign and digit.
    EXPECT_EQ(IntExtensions::ToCronometer(-65, TU::SECOND, TU::MINUTE), "-1:-05");
}

// Rounding goes down, not toward zero: -0.5 becomes -1, and 60.99 becomes 60, which leaves no
// seconds to write.
TEST_F(DurationTest, FloatSecondsTakeTheWholeSecondsBelow) {
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(59.9f, -1, TU::SECOND, TU::DAY), "59S");
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(-0.5f, -1, TU::SECOND, TU::DAY), "-1S");
    EXPECT_EQ(FloatExtensions::ToLongReadableTime(60.99f, -1, TU::SECOND, TU::DAY), "1 minute");
    EXPECT_EQ(FloatExtensions::ToCronometer(125.7f, TU::SECOND, TU::MINUTE), "2:05");
    // Values no int can hold are held to the int range instead of overflowing.
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(std::nanf(""), -1, TU::SECOND, TU::DAY), "0S");
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(1e20f, 1, TU::SECOND, TU::DAY), "24855D");
    // The smallest int is -2147483648, whose remainder by 60 is -8. A negative time shows just
    // that lowest remainder.
    EXPECT_EQ(
        FloatExtensions::ToShortReadableTime(-std::numeric_limits<float>::infinity(), 1, TU::SECOND, TU::DAY),
        "-8S");
}

// 3725 splits into 1 hour, 2 minutes and 5 seconds. The callback returns false for the minute and
// the second is still visited, so with no limit that result does not end the walk. The digits
// before "=" also pin the enum's values, from 0 for SECOND to 2 for HOUR.
TEST_F(DurationTest, SplittingCallsEachUnitFromTheHighest) {
    std::string order;
    const auto text = IntExtensions::ProcessTime(
        3725, -1, TU::SECOND, TU::HOUR, [&order](std::string& buffer, int count, TU::TIME_UNIT unit) {
            order += std::to_string(unit) + "=" + std::to_string(count) + " ";
            buffer += "x";
            return unit != TU::MINUTE;
        });
    EXPECT_EQ(order, "2=1 1=2 0=5 ");
    EXPECT_EQ(text, "xxx");
}

TEST_F(DurationTest, UnitTablesAndSpanParts) {
    EXPECT_EQ(TU::GetTimeUnitDuration(TU::SECOND), 1);
    EXPECT_EQ(TU::GetTimeUnitDuration(TU::MINUTE), 60);
    EXPECT_EQ(TU::GetTimeUnitDuration(TU::HOUR), 3600);
    EXPECT_EQ(TU::GetTimeUnitDuration(TU::DAY), 86400);
    // The value past the last unit gives 0 or an empty name instead of reading beyond the tables.
    EXPECT_EQ(TU::GetTimeUnitDuration(TU::MAX_TIME_UNIT), 0);
    EXPECT_EQ(TU::GetTimeUnitShortName(5, TU::HOUR), "H");
    // The long name brings its own leading space and is plural for 0.
    EXPECT_EQ(TU::GetTimeUnitLongName(1, TU::DAY), " day");
    EXPECT_EQ(TU::GetTimeUnitLongName(0, TU::DAY), " days");
    EXPECT_EQ(TU::GetTimeUnitShortName(1, TU::MAX_TIME_UNIT), "");

    // 1 day, 2 hours, 3 minutes, 4.5 seconds.
    const std::chrono::milliseconds span = std::chrono::days(1) + std::chrono::hours(2) +
                                           std::chrono::minutes(3) + std::chrono::milliseconds(4500);
    // GetTimeLapsed gives one unit's share of the span, cut to a whole number, so the half second
    // is lost here.
    EXPECT_EQ(TU::GetTimeLapsed(span, TU::SECOND), 4);
    EXPECT_EQ(TU::GetTimeLapsed(span, TU::MINUTE), 3);
    EXPECT_EQ(TU::GetTimeLapsed(span, TU::HOUR), 2);
    EXPECT_EQ(TU::GetTimeLapsed(span, TU::DAY), 1);
    EXPECT_EQ(TU::GetTimeLapsed(span, TU::MAX_TIME_UNIT), 0);
    EXPECT_EQ(TU::GetTimeLapsed(-span, TU::MINUTE), -3);
    // The total is the whole span in one unit, fraction kept: 86400 + 7200 + 180 + 4.5 seconds.
    EXPECT_DOUBLE_EQ(TU::GetTotalTimeLapsed(span, TU::SECOND), 93784.5);
    EXPECT_DOUBLE_EQ(TU::GetTotalTimeLapsed(span, TU::HOUR), 93784.5 / 3600.0);
    EXPECT_DOUBLE_EQ(TU::GetTotalTimeLapsed(std::chrono::hours(36), TU::DAY), 1.5);
    EXPECT_EQ(TU::GetTotalTimeLapsed(span, static_cast<TU::TIME_UNIT>(-1)), 0.0);
}

} // namespace
