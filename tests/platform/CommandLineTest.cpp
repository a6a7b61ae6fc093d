/*
 * Checks the command-line parser from both sides: one argument list sets the options together and
 * is read back field by field, and a table of lists must each be refused. A refusal shows twice,
 * as an empty result and as text in the error string that the caller passes in.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto options = CommandLineParser::Parse(
        {"--data-dir",     "/tmp/x", "--headless",     "--seconds", "2.5",          "--seed",       "42",
         "--clock-offset", "-3600",  "--autoplay",     "--report",  "r.json",       "--screenshot", "s.png",
         "--lang",         "zh-TW",  "--window",       "800x600",   "--fullscreen", "--videos",     "3",
         "--record",       "shots",  "--record-every", "0.5"},
        error);
    // An assertion rather than an expectation, because the lines below dereference the optional
    // and a refused list leaves it empty.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/tmp/x");
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(*options->seconds, 2.5);
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->clockOffset, -3600);
    EXPECT_TRUE(options->autoplay);
    EXPECT_EQ(options->reportFile, "r.json");
    EXPECT_EQ(options->screenshotFile, "s.png");
    EXPECT_EQ(options->language, "zh-TW");
    EXPECT_EQ(options->windowWidth, 800);
    EXPECT_EQ(options->windowHeight, 600);
    EXPECT_TRUE(options->fullscreen);
    // One argument fills two fields: "3" is kept as text here and is also read as the number 3.0
    // in videoDelaySeconds.
    EXPECT_EQ(options->videos, "3");
    EXPECT_EQ(options->videoDelaySeconds, 3.0f);
    EXPECT_EQ(options->recordFolder, "shots");
    EXPECT_DOUBLE_EQ(options->recordEverySeconds, 0.5);
}

TEST(CommandLine, RejectsBadOptions) {
    // Each inner list is a whole command line. The range cases depend on the type: 1e400 is too
    // large for a double, while 1e39 and 1e-50 fit a double but not a float.
    const std::vector<std::vector<std::string>> bad{
        {"--bogus"},
        {"--seconds"},
        {"--seconds", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--clock-offset", "1.5"},
        {"--lang", "xx"},
        {"--window", "800"},
        {"--window", "0x0"},
        {"--videos", "sometimes"},
        {"--record-every", "0"},
        {"--record", ""},
        {"--data-dir", ""},
        // Numbers are plain decimal text and fit the type they are used as.
        {"--seed", "0x10"},
        {"--seed", " 5"},
        {"--seed", "+5"},
        {"--seconds", "0x10"},
        {"--seconds", " 5"},
        {"--seconds", "inf"},
        {"--seconds", "1e400"},
        {"--videos", "1e39"},
        {"--videos", "1e-50"},
        {"--videos", "-2"},
        {"--videos", " 3"},
        {"--clock-offset", "9223372036854775807"},
    };
    for (const auto& arguments : bad) {
        // Declared anew for each list, so a message from the previous one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(CommandLineParser::Parse(arguments, error)) << arguments.front();
        EXPECT_FALSE(error.empty());
    }
}
