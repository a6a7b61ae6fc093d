/*
 * Checks how large numbers become short label texts: a value is scaled to a unit, rounded, grouped
 * for the language and followed by a unit name. A table of money values covers the combined text,
 * and a second table covers the variants that return the number and hand the unit back through a
 * reference. Further tests walk through every unit, watch the scaling callback directly and repeat
 * some values in other languages. The fixture-based tests read the long unit names from the
 * fixture's translation files, which translate just the million.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "FormattingFixture.h"
#include "common/ExtensionsUtil.h"

namespace {

// One value and its whole label. Below a million, amounts under 100 show two decimals and larger
// ones none; negative amounts are never scaled and keep their decimals at any size.
struct MoneyCase {
    const char* name;
    // Stored as the nearest binary number, which matters at the edges. 1.005 is really a little
    // under the half cent, yet must read "1.01", so rounding has to work on the decimal digits.
    double value;
    // In a unit, the two decimals appear when the fraction exceeds a hundredth. 1010000 scales to
    // 1.01, whose fraction is a hair above 0.01, so "1.01M"; 2010000 scales to 2.01, whose
    // fraction is a hair below, so "2M".
    const char* text;
};

// Money and prices as the HUD and the price buttons show them, in English.
const MoneyCase kMoneyCases[] = {
    {"Zero", 0.0, "0.00"},
    {"HalfCentAfterFifteenDigits", 1.005, "1.01"},
    {"JustBelowAHalfCent", 99.994, "99.99"},
    {"HalfCentReachesAHundredStillWithDecimals", 99.995, "100.00"},
    {"AHundredHasNoDecimals", 100.0, "100"},
    {"Thousands", 12345.678, "12,346"},
    {"UnitChosenBeforeRounding", 999999.5, "1,000,000"},
    {"OneMillion", 1000000.0, "1M"},
    {"FractionOfHalfAHundredthIsHidden", 1005000.0, "1M"},
    {"FractionJustAboveAHundredth", 1010000.0, "1.01M"},
    {"FractionJustBelowAHundredth", 2010000.0, "2M"},
    {"MillionsWithDecimals", 1234567.0, "1.23M"},
    {"SinglePrecisionRoundsUp", 1999999.0, "2.00M"},
    {"TwoAndAHalfMillion", 2500000.0, "2.50M"},
    {"BelowTheThresholdStaysInMillions", 999999999.0, "1,000.00M"},
    {"OneBillion", 1e9, "1B"},
    {"AtTheThresholdMovesUp", 999999999999.0, "1.00T"},
    {"LowerCaseQuadrillion", 1.5e15, "1.50q"},
    {"UpperCaseQuintillion", 3e18, "3Q"},
    {"LowerCaseOctillion", 7e27, "7o"},
    {"UpperCaseOctodecillion", 4e57, "4Od"},
    {"LastUnit", 1e122, "100Nt"},
    {"LastUnitAtItsTop", 999e120, "999Nt"},
    {"PastTheLastUnit", 1e125, "L"},
    {"JustPastTheLastUnit", 1e123, "L"},
    {"Infinity", std::numeric_limits<double>::infinity(), "L"},
    {"NegativeIsWrittenInFull", -5000000.0, "-5,000,000.00"},
    {"NegativeSmall", -1.005, "-1.01"},
    {"NegativeRoundingToZeroHasNoSign", -0.001, "0.00"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-\u221E"},
    {"NotANumberIsNotALot", std::numeric_limits<double>::quiet_NaN(), "NaN"},
};

// English numbers need no game: without one the texts are English.
class ShortUnitWithUnitsTest : public ::testing::TestWithParam<MoneyCase> {};

// Runs on a bare test class, so no translation file takes part.
TEST_P(ShortUnitWithUnitsTest, WritesTheLabelText) {
    EXPECT_EQ(ExtensionsUtil::ToShortUnitWithUnits(GetParam().value), GetParam().text);
}

// The row "Zero" is reported as English/ShortUnitWithUnitsTest.WritesTheLabelText/Zero, so names
// in the table must stay unique.
INSTANTIATE_TEST_SUITE_P(English, ShortUnitWithUnitsTest, ::testing::ValuesIn(kMoneyCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ExtensionsUtilTest = FormattingFixture;

// Number and unit apart, as labels that style them differently read them.
struct SplitResult {
    std::string number;
    std::string unit;
};

// Takes any variant of the form number = f(value, unit), so that one table can hold the results of
// all of them.
template <class Variant>
SplitResult Split(Variant variant, double value) {
    SplitResult result;
    // A variant must overwrite the unit even when there is none. One that left it alone or
    // appended to it would show "stale" in the result.
    result.unit = "stale";
    result.number = variant(value, result.unit);
    return result;
}

// The variants run while the table is being filled, which happens after the fixture has selected
// English.
TEST_F(ExtensionsUtilTest, VariantsChooseTheirDecimalsAndUnitTexts) {
    struct Case {
        const char* name;
        SplitResult result;
        const char* number;
        const char* unit;
    };
    // 1234567 scales to 1.234567: the short form keeps two decimals, "1.23", and the per-second
    // form three, "1.235". 2.5e9 per minute scales to 2.5 and rounds up to 3 with "B/min". The
    // plural follows the value, so 1.5 million reads "2 millions". A billion has no translation in
    // the fixture, hence its marked key, and "L" stands without even a "/sec".
    const Case cases[] = {
        {"short no decimals rounds half up", Split(ExtensionsUtil::ToShortNoDecimalsUnit, 2500000.0), "3",
         "M"},
        {"short no decimals below a million", Split(ExtensionsUtil::ToShortNoDecimalsUnit, 0.5), "1", ""},
        {"never decimals", Split(ExtensionsUtil::ToShortNeverDecimalsInUnit, 1234567.0), "1", "M"},
        {"no decimals in unit, small", Split(ExtensionsUtil::ToShortNoDecimalsInUnit, 0.5), "0.50", ""},
        {"no decimals in unit, scaled", Split(ExtensionsUtil::ToShortNoDecimalsInUnit, 1234567.0), "1", "M"},
        {"short keeps decimals apart", Split(ExtensionsUtil::ToShortUnit, 1234567.0), "1.23", "M"},
        {"short below a million", Split(ExtensionsUtil::ToShortUnit, 50.0), "50.00", ""},
        {"per second in a unit", Split(ExtensionsUtil::ToPerSecondUnit, 1234567.0), "1.235", "M/sec"},
        {"per second small", Split(ExtensionsUtil::ToPerSecondUnit, 50.0), "50.00", "/sec"},
        {"per second large", Split(ExtensionsUtil::ToPerSecondUnit, 5000.0), "5,000", "/sec"},
        {"per minute", Split(ExtensionsUtil::ToNoDecimalsPerMinuteUnit, 2.5e9), "3", "B/min"},
        {"per minute small", Split(ExtensionsUtil::ToNoDecimalsPerMinuteUnit, 12.5), "13", "/min"},
        {"long singular", Split(ExtensionsUtil::ToLongUnit, 1000000.0), "1.000", "million"},
        {"long plural", Split(ExtensionsUtil::ToLongUnit, 2000000.0), "2.000", "millions"},
        {"long small", Split(ExtensionsUtil::ToLongUnit, 12.0), "12.00", ""},
        {"long no decimals", Split(ExtensionsUtil::ToLongNoDecimalsUnit, 1500000.0), "2", "millions"},
        {"long name of an untranslated unit", Split(ExtensionsUtil::ToLongUnit, 3e9), "3.000",
         "#!#CM_BILLIONS#!#"},
        {"a lot keeps the unit empty", Split(ExtensionsUtil::ToPerSecondUnit, 1e130), "L", ""},
    };
    // Expectations that carry the row's name let the remaining rows run after a failure and tell
    // which one it was.
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.number, c.number) << c.name;
        EXPECT_EQ(c.result.unit, c.unit) << c.name;
    }
}

// The magnitude is lost here: 7.6e12 gives a bare "8", so a caller has to show the unit some other
// way.
TEST_F(ExtensionsUtilTest, NoUnitWritesOnlyTheScaledNumber) {
    EXPECT_EQ(ExtensionsUtil::ToNoDecimalsNoUnit(12345.5), "12,346");
    EXPECT_EQ(ExtensionsUtil::ToNoDecimalsNoUnit(7.6e12), "8");
    EXPECT_EQ(ExtensionsUtil::ToNoDecimalsNoUnit(1e200), "L");
}

TEST_F(ExtensionsUtilTest, EveryUnitHasItsShortNameAndKey) {
    // Unit k stands for 10^(6+3k): twice its scale reads "2" and the unit's short name (no
    // decimals: the running divisions leave a trace in the last binary digits).
    const char* shortNames[] = {"M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "N",  "d",  "U",  "D",  "Td",
                                "qd", "Qd", "sd", "Sd", "Od", "Nd", "V",  "Uv", "Dv", "Tv", "qv", "Qv", "sv",
                                "Sv", "Ov", "Nv", "Tg", "Ut", "Dt", "Tt", "qt", "Qt", "st", "St", "Ot", "Nt"};
    // Uses the enum value both as index and as exponent, so MILLION must be 0, the units must be
    // consecutive, and the array needs a name for each unit before A_LOT. The last index, 38,
    // stands for 10^120.
    for (int unit = ExtensionsUtil::MILLION; unit < ExtensionsUtil::A_LOT; ++unit) {
        const double value = 2.0 * std::pow(10.0, 6 + 3 * unit);
        std::string unitStr;
        // This call fills unitStr, so it has to come before the comparison of the name.
        EXPECT_EQ(ExtensionsUtil::ToShortNoDecimalsUnit(value, unitStr), "2") << unit;
        EXPECT_EQ(unitStr, shortNames[unit]) << unit;
    }
    EXPECT_EQ(ExtensionsUtil::GetUnitShortName(0.0, ExtensionsUtil::A_LOT), "L");
    // The untranslated names expose the key that was built: singular for 1, with an added S for 2.
    // A_LOT has a key of its own.
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1.0, ExtensionsUtil::QUATTORDECILLION),
              "#!#CM_QUATTORDECILLION#!#");
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(2.0, ExtensionsUtil::QUATTUORVIGINTILLION),
              "#!#CM_QUATTUORVIGINTILLIONS#!#");
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1.0, ExtensionsUtil::A_LOT), "#!#CM_A_LOT#!#");
    EXPECT_EQ(ExtensionsUtil::GetUnitShortName(0.0, ExtensionsUtil::NONE), "");
}

// One recorder serves all three calls; its count keeps growing while the value and unit are
// overwritten.
TEST_F(ExtensionsUtilTest, ScalingCallsBackOnceWithTheScaledValue) {
    int calls = 0;
    ExtensionsUtil::UNIT seenUnit = ExtensionsUtil::NONE;
    double seenValue = 0.0;
    const auto record = [&](std::string& buffer, double value, ExtensionsUtil::UNIT unit) {
        ++calls;
        seenValue = value;
        seenUnit = unit;
        buffer += "x";
    };
    EXPECT_EQ(ExtensionsUtil::ProcessUnit(2.5e9, record), "x");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenUnit, ExtensionsUtil::BILLION);
    EXPECT_DOUBLE_EQ(seenValue, 2.5);
    // Below a million the value arrives undivided, with NONE as its unit.
    EXPECT_EQ(ExtensionsUtil::ProcessUnit(999999.0, record), "x");
    EXPECT_EQ(seenUnit, ExtensionsUtil::NONE);
    EXPECT_EQ(seenValue, 999999.0);
    // Past the last unit "L" is written without the callback, so the count stays at 2.
    EXPECT_EQ(ExtensionsUtil::ProcessUnit(1e124, record), "L");
    EXPECT_EQ(calls, 2);
}

TEST_F(ExtensionsUtilTest, OtherCulturesGroupAndSeparateTheirWay) {
    struct Case {
        const char* language;
        double value;
        const char* text;
    };
    // The escapes make visible which space is meant: Russian groups with a no-break space, French
    // with a narrow one. German and Spanish group with a dot, while both Chinese rows match
    // English. The letter M is the same in all of them.
    const Case cases[] = {
        {"de", 12345.678, "12.346"},           {"de", 1.005, "1,01"},
        {"de", 999999999.0, "1.000,00M"},      {"de", -5000000.0, "-5.000.000,00"},
        {"ru", 12345.678, "12\u00A0346"},      {"ru", 1234567.0, "1,23M"},
        {"fr", 999999999.0, "1\u202F000,00M"}, {"es", 12345.678, "12.346"},
        {"zh", 12345.678, "12,346"},           {"zh-TW", 2500000.0, "2.50M"},
    };
    for (const auto& c : cases) {
        // A failed switch is reported inside Speak but returns from there alone, so the row would
        // still be compared, in the language set before.
        Speak(c.language);
        EXPECT_EQ(ExtensionsUtil::ToShortUnitWithUnits(c.value), c.text) << c.language << " " << c.value;
    }
}

} // namespace
