/*
 * Checks how TextFormat::Format fills the numbered places of a pattern with numbers and texts.
 * Tables pair patterns and arguments with the exact text expected, partly under the fixture's
 * starting language and partly after Speak has switched to another. Format takes no language
 * argument, so Speak has to run before the call whose result depends on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/FormattingFixture.h"
#include "ui/TextFormat.h"

namespace {

class TextFormatTest : public FormattingFixture {};

struct FormatCase {
    const char* pattern;
    double value;
    const char* text;
};

TEST_F(TextFormatTest, NumberPlacesFollowTheirFormats) {
    // A percent format multiplies by 100 and # drops a zero that is not needed, so {0:0.#%} turns
    // 0.125 into 12.5% but 0.1 into 10%. A place with no matching argument, or with a name instead
    // of a number, is left as written.
    const FormatCase cases[] = {
        {"+{0:0%}", 0.2, "+20%"},       {"{0:0%} faster", 0.5, "50% faster"},
        {"{0:0.#%}", 0.125, "12.5%"},   {"{0:0.#%}", 0.1, "10%"},
        {"{0:%0}", 0.35, "%35"},        {"{0:0%}", 1.0, "100%"},
        {"{0:0.00}", 2.5, "2.50"},      {"{0:0.##}", 2.5, "2.5"},
        {"{0:N1}", 3.0, "3.0"},         {"{0}", 0.25, "0.25"},
        {"{0:0%} {1}", 0.2, "20% {1}"}, {"{x:0%}", 0.2, "{x:0%}"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(TextFormat::Format(c.pattern, {c.value}), c.text) << c.pattern;
}

TEST_F(TextFormatTest, PercentSignIsTheCulturesOwn) {
    // A custom format puts the sign where the translator did, without the spacing of the
    // culture's own percent pattern (French writes "20 %" there).
    for (const char* language : {"en", "fr", "de", "ru", "zh", "zh-TW", "es"}) {
        Speak(language);
        EXPECT_EQ(TextFormat::Format("+{0:0%}", {0.2}), "+20%") << language;
    }
}

TEST_F(TextFormatTest, DecimalPlacesUseTheLanguagesDecimalSeparator) {
    struct Case {
        const char* language;
        const char* text;
        // A whole number in a place with a format is written by that format too.
        const char* whole;
    };
    const Case cases[] = {
        {"en", "2.5/min 1.25 3.0", "3.0/min"}, {"zh", "2.5/min 1.25 3.0", "3.0/min"},
        {"fr", "2,5/min 1,25 3,0", "3,0/min"}, {"ru", "2,5/min 1,25 3,0", "3,0/min"},
        {"de", "2,5/min 1,25 3,0", "3,0/min"}, {"es", "2,5/min 1,25 3,0", "3,0/min"},
    };
    for (const Case& c : cases) {
        Speak(c.language);
        EXPECT_EQ(TextFormat::Format("{0:0.0}/min {1:0.##} {2:N1}", {2.5, 1.25, 3.0}), c.text) << c.language;
        EXPECT_EQ(TextFormat::Format("{0:0.0}/min", {3}), c.whole) << c.language;
        EXPECT_EQ(TextFormat::Format("Level {0}", {12}), "Level 12") << "a bare place keeps the digits";
    }
}

TEST_F(TextFormatTest, PlacesTakeTextsAndNumbersInTheirFormats) {
    struct Case {
        const char* pattern;
        std::string expected;
        std::string written;
    };
    // Format runs while this table is built, which lets each row pass its own argument type: text,
    // float, double or int. The pattern column is just the label for a failure and need not match
    // the pattern that was formatted.
    const Case cases[] = {
        {"{0}/min", "1.23M/min", TextFormat::Format("{0}/min", {"1.23M"})},
        {"{0:0.00}/min", "20.00/min", TextFormat::Format("{0:0.00}/min", {20.0f})},
        {"{0:0.##}s for 2.5", "2.5s", TextFormat::Format("{0:0.##}{1}", {2.5, "s"})},
        {"{0:0.##}s for 2.0", "2s", TextFormat::Format("{0:0.##}{1}", {2.0, "s"})},
        {"+{0:0%}", "+25%", TextFormat::Format("+{0:0%}", {0.25f})},
        {"Level {0}", "Level 10", TextFormat::Format("Level {0}", {10})},
        {"a place without an argument stays", "x{1}", TextFormat::Format("x{1}", {"a"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.pattern;
}

} // namespace
