/*
 * Checks UTF-8 decoding and encoding, then line wrapping and text size, and last the choice of the
 * active measurer. Wrapping is tested through a measurer with fixed widths, so line breaks can be
 * worked out by counting characters, whatever the font size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EstimatedTextMeasurer.h"
#include "platform/TextMeasurer.h"
#include "platform/Utf8.h"

namespace {

TEST(Utf8Test, DecodesAndEncodesEveryLength) {
    const std::string text = "A\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"; // A, Zhe, zhong, a smiling face
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'A', 0x416, 0x4E2D, 0x1F600}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
}

// Each byte that fits no valid character becomes one replacement, and decoding resumes at the next
// byte. A letter that cuts a character short is therefore kept: E4 followed by z gives one
// replacement and z.
TEST(Utf8Test, BrokenBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t bad = Utf8::kReplacement;
    const std::vector<Case> cases = {
        {"stray continuation", "a\x80z", {U'a', bad, U'z'}},
        {"cut short at the end", "a\xE4\xB8", {U'a', bad, bad}},
        {"cut short by a letter", "\xE4z", {bad, U'z'}},
        {"over-long slash", "\xC0\xAF", {bad, bad}},
        {"surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"invalid lead", "\xFF", {bad}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Utf8::Decode(test.bytes), test.expected) << test.name;
    }
}

// Every character 10 pixels wide, spaces 5, so that widths are easy to reason about.
class FixedMeasurer : public TextMeasurer {
public:
    float Advance(char32_t codePoint, float) override { return codePoint == U' ' ? 5.0f : 10.0f; }
    float LineHeight(float fontSize) override { return fontSize; }
};

std::vector<std::string> Wrap(std::string_view text, float maxWidth) {
    FixedMeasurer measurer;
    std::vector<std::string> lines;
    for (const auto& line : measurer.WrapLines(text, 20.0f, maxWidth))
        lines.push_back(Utf8::Encode(line));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextMeasurerTest, WrapsAtSpacesAroundIdeographsAndInsideLongWords) {
    EXPECT_EQ(Wrap("buy the fruit shop", 0.0f), Lines{"buy the fruit shop"});
    // "buy the" takes 65 pixels, and adding a space and "fruit" would make 120. "fruit shop" would
    // need 95, so it breaks as well. A width of 0 means no limit.
    EXPECT_EQ(Wrap("buy the fruit shop", 75.0f), (Lines{"buy the", "fruit", "shop"}));
    EXPECT_EQ(Wrap("level\nup", 0.0f), (Lines{"level", "up"}));
    EXPECT_EQ(Wrap("supermarket", 40.0f), (Lines{"supe", "rmar", "ket"}));
    EXPECT_EQ(Wrap("水果店升级", 30.0f), (Lines{"水果店", "升级"}));
    EXPECT_EQ(Wrap("OK水果", 30.0f), (Lines{"OK水", "果"}));
    EXPECT_EQ(Wrap("", 30.0f), Lines{""});
    // The space at the break goes with it instead of starting the next line.
    EXPECT_EQ(Wrap("a b", 10.0f), (Lines{"a", "b"}));
}

TEST(TextMeasurerTest, SizeIsTheWidestLineByTheLineCount) {
    FixedMeasurer measurer;
    // The first line is widest, five letters and a space making 55. Spaces at the end of a line
    // add no width, and two lines of 20 make 40.
    const Vector2 size = measurer.MeasureSize("ab cde\nf ", 20.0f, 0.0f);
    EXPECT_FLOAT_EQ(size.x, 55.0f);
    EXPECT_FLOAT_EQ(size.y, 40.0f);
    EXPECT_FLOAT_EQ(measurer.MeasureWidth("f  ", 20.0f), 10.0f);
}

TEST(TextMeasurerTest, WithoutAWindowTheEstimateMeasures) {
    TextMeasurer& active = TextMeasurer::Active();
    EXPECT_NE(dynamic_cast<EstimatedTextMeasurer*>(&active), nullptr);
    // Chinese characters are wider than Latin letters, and width grows with the size.
    EXPECT_GT(active.MeasureWidth("中", 20.0f), active.MeasureWidth("a", 20.0f));
    EXPECT_FLOAT_EQ(active.MeasureWidth("money", 40.0f), 2.0f * active.MeasureWidth("money", 20.0f));

    FixedMeasurer fixed;
    TextMeasurer::SetActive(&fixed);
    EXPECT_EQ(&TextMeasurer::Active(), &fixed);
    // Null brings back the same estimator as before. It must be set before the local measurer goes
    // out of scope, or the active one would dangle.
    TextMeasurer::SetActive(nullptr);
    EXPECT_EQ(&TextMeasurer::Active(), &active);
}

} // namespace
