/*
 * Feeds a long run of failures into the log helper and checks which of them become lines, using a
 * sink that collects the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/RepeatedFailureLog.h"

TEST(RepeatedFailureLog, AFullDiskFailingEverySaveIsLoggedAFewTimesNotEveryTime) {
    std::vector<std::string> lines;
    Log::SetSink([&](Log::Level, std::string_view message) { lines.emplace_back(message); });
    RepeatedFailureLog failures("saving");
    for (int save = 0; save < 129; ++save)
        failures.Failed("cannot save: No space left on device");
    const size_t whileFull = lines.size();
    // Another message is logged at once but does not end the run, so the success after it reports
    // 129 + 1 = 130 failures.
    failures.Failed("cannot save: Input/output error");
    failures.Succeeded();
    failures.Failed("cannot save: No space left on device");
    // The sink refers to the local list, so it must be removed before the test returns.
    Log::SetSink({});

    EXPECT_EQ(whileFull, 8u) << "the 1st, 2nd, 4th, ... 128th time";
    EXPECT_EQ(lines[1], "cannot save: No space left on device (2 times in a row)");
    EXPECT_EQ(lines[whileFull], "cannot save: Input/output error") << "a new failure is told at once";
    EXPECT_EQ(lines[lines.size() - 2], "saving works again after 130 failures in a row");
    EXPECT_EQ(lines.back(), "cannot save: No space left on device") << "after a success it is news again";
}
