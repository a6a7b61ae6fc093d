#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "FormattingFixture.h"
#include "common/DoubleExtensions.h"
#include "common/FloatExtensions.h"
#include "common/IntExtensions.h"
#include "common/NumberCulture.h"
#include "common/NumberFormatter.h"

namespace {

struct RoundingCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    double value;
    const char* format;
    const char* text;
};

// Doubles in English: 15 significant digits first, then the decimals, halves away from zero.
const RoundingCase kDoubleCases[] = {
    {"HalfUpAtTheDecimals", 2.5, "N0", "3"},
    {"HalfAwayFromZeroBelowZero", -2.5, "N0", "-3"},
    {"HalfIsNotRoundedToEven", 0.125, "N2", "0.13"},
    {"BinaryErrorAbsorbedByFifteenDigits", 1.005, "N2", "1.01"},
    {"ExactTieAtFifteenDigits", 100000000000000.5, "N0", "100,000,000,000,001"},
    {"SixteenDigitsReduceToFifteen", 1234567890123456.0, "N0", "1,234,567,890,123,460"},
    {"BelowAHalfStaysDown", 0.0049, "N2", "0.00"},
    {"CarryThroughNines", 9999.9996, "N3", "10,000.000"},
    {"TinyIsZero", 1e-300, "N2", "0.00"},
    {"SmallestDoubleIsZero", std::numeric_limits<double>::denorm_min(), "N3", "0.000"},
    {"NegativeZeroHasNoSign", -0.0, "N2", "0.00"},
    {"ThreeDecimals", 1.2345, "N3", "1.235"},
    {"NWithoutDigitsHasTwo", 3.14159, "N", "3.14"},
    {"LowerCaseN", 3.14159, "n1", "3.1"},
    {"UnknownFormatFallsBackToTwoDecimals", 3.14159, "X9", "3.14"},
    {"HugeKeepsFifteenDigits", 1.2345678901234567e20, "N0", "123,456,789,012,346,000,000"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "N2", "NaN"},
    {"Infinity", std::numeric_limits<double>::infinity(), "N2", "\u221E"},
};

// English numbers need no game: without one the texts are English.
class DoubleRoundingTest : public ::testing::TestWithParam<RoundingCase> {};

// Two roundings follow each other here. 1.005 is stored a little below its written value, so
// rounding straight to two decimals would give 1.00; fifteen digits first restore
// 1.00500000000000, and the half then goes up to 1.01.
TEST_P(DoubleRoundingTest, WritesTheRoundedText) {
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(GetParam().value, GetParam().format), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(English, DoubleRoundingTest, ::testing::ValuesIn(kDoubleCases),
                         [](const auto& info) { return std::string(info.param.name); });

using NumberFormatterTest = FormattingFixture;

TEST_F(NumberFormatterTest, TheLargestDoubleIsWrittenInFull) {
    // 1.7976931348623157e308: fifteen digits, rounded up, and 294 zeros.
    std::string expected = "179,769,313,486,232";
    // Fifteen leading digits and 98 groups of three zeros make the 309 digits of a number near
    // 1.8e308.
    for (int group = 0; group < 98; ++group)
        expected += ",000";
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(std::numeric_limits<double>::max(), "N0"), expected);
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(-std::numeric_limits<double>::max(), "N0"), "-" + expected);
}

TEST_F(NumberFormatterTest, SinglePrecisionKeepsSevenDigits) {
    EXPECT_EQ(FloatExtensions::ToDotSeparated(1.2345678f, "N3"), "1.235");
    // 999.999999 is 1000 in single precision.
    EXPECT_EQ(FloatExtensions::ToDotSeparated(static_cast<float>(999.999999), "N2"), "1,000.00");
    // 1.01f is 1.00999999046..., which seven digits make 1.010000.
    EXPECT_EQ(FloatExtensions::ToDotSeparated(1.01f, "N2"), "1.01");
    // The nearest float is 123456792; seven digits leave 1234568, and two zeros fill the places
    // that were dropped.
    EXPECT_EQ(FloatExtensions::ToDotSeparated(123456789.0f, "N0"), "123,456,800");
    EXPECT_EQ(FloatExtensions::ToDotSeparated(-0.5f, "N0"), "-1");
}

TEST_F(NumberFormatterTest, WholeNumbersGroupAndTakeDecimals) {
    EXPECT_EQ(IntExtensions::ToDotSeparated(1234567, "N0"), "1,234,567");
    EXPECT_EQ(IntExtensions::ToDotSeparated(-1000, "N2"), "-1,000.00");
    // The smallest int has no positive counterpart in int, so code that negates the value before
    // writing its digits would overflow here.
    EXPECT_EQ(IntExtensions::ToDotSeparated(std::numeric_limits<int>::min(), "N0"), "-2,147,483,648");
    EXPECT_EQ(IntExtensions::ToDotSeparated(999, "N0"), "999");
}

TEST_F(NumberFormatterTest, SpaceSeparatedIgnoresTheLanguage) {
    Speak("de");
    EXPECT_EQ(DoubleExtensions::ToSpaceSeparated(1234567.891, "N2"), "1 234 567.89");
    EXPECT_EQ(FloatExtensions::ToSpaceSeparated(-12345.5f, "N0"), "-12 346");
    EXPECT_EQ(IntExtensions::ToSpaceSeparated(1000000, "N0"), "1 000 000");
    // The same number with German signs proves that the language really was switched, and that the
    // spaces above do not come from it.
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(1234567.891, "N2"), "1.234.567,89");
}

TEST_F(NumberFormatterTest, EachLanguageTakesItsSignsFromIcu) {
    struct Case {
        const char* language;
        const char* locale;
        const char* text;
    };
    // French and Russian group with no-break spaces (narrow in French), as ICU writes them.
    const Case cases[] = {
        {"en", "en_US", "-1,234,567.89"},           {"de", "de_DE", "-1.234.567,89"},
        {"es", "es_ES", "-1.234.567,89"},           {"fr", "fr_FR", "-1\u202F234\u202F567,89"},
        {"ru", "ru_RU", "-1\u00A0234\u00A0567,89"}, {"zh", "zh_Hans_CN", "-1,234,567.89"},
        {"zh-TW", "zh_Hant_TW", "-1,234,567.89"},
    };
    for (const auto& c : cases) {
        const NumberCulture culture = NumberCulture::ForLanguage(c.language);
        EXPECT_EQ(culture.localeName, c.locale) << c.language;
        // The culture is passed in, so the loop needs no Speak. The value has ten digits, so the
        // limit on significant digits leaves it alone and just the decimals and signs are tested.
        EXPECT_EQ(NumberFormatter::Format(-1234567.891, NumberFormatter::kDoubleDigits, "N2", culture),
                  c.text)
            << c.language;
    }
}

TEST_F(NumberFormatterTest, TheCultureFollowsEveryLanguageSwitch) {
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(1234.5, "N1"), "1,234.5");
    Speak("ru");
    EXPECT_EQ(NumberCulture::Current().localeName, "ru_RU");
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(1234.5, "N1"), "1\u00A0234,5");
    Speak("en");
    EXPECT_EQ(FloatExtensions::ToDotSeparated(1234.5f, "N1"), "1,234.5");
    // A language without a culture of its own writes English numbers.
    EXPECT_EQ(NumberCulture::ForLanguage("xx").localeName, "en_US");
    // The empty locale lets a caller tell an unknown language from English, which the fallback in
    // ForLanguage hides.
    EXPECT_EQ(NumberCulture::LocaleOf("xx"), "");
}

} // namespace
