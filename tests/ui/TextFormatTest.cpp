#include <gtest/gtest.h>

#include "ui/TextFormat.h"

namespace {

TEST(TextFormatTest, PlacesTakeTextsAndNumbersInTheirFormats) {
    struct Case {
        const char* pattern;
        std::string expected;
        std::string written;
    };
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
