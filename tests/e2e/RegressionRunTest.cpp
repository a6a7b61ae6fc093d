#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/JsonSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/TemporaryFolder.h"

namespace {

// The regression run: the real program, headless, with a fixed seed and the built-in player for ten minutes
// of game time. A change that moves these numbers updates tests/e2e/expected/ in the same commit, saying why.
constexpr const char* kSeed = "7";
constexpr const char* kSeconds = "600";
const std::string kExpectedReport = std::string(AISLES_TEST_DIR) + "/e2e/expected/autoplay_600s.json";

// The report of one run in its own data folder, without the wall time, which no two runs share.
Json RunReport(const TemporaryFolder& folder, const char* seconds = kSeconds) {
    const std::filesystem::path report = folder.Path() / "report.json";
    const std::string command = std::string(AISLES_BINARY) + " --headless --autoplay --seed " + kSeed +
                                " --seconds " + seconds + " --data-dir '" +
                                (folder.Path() / "data").string() + "' --report '" + report.string() +
                                "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(report);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto parsed = JsonSystem::Parse(text);
    if (!parsed || !parsed->is_object()) {
        ADD_FAILURE() << "no report in " << report;
        return Json::object();
    }
    parsed->erase("wall_seconds");
    return *parsed;
}

TEST(RegressionRunTest, TwoRunsWithTheSameSeedReportTheSame) {
    TemporaryFolder first;
    TemporaryFolder second;
    EXPECT_EQ(RunReport(first).dump(2), RunReport(second).dump(2));
}

// Past the tutorial the built-in player taps through every menu; its taps are part of the run, so they too
// must be the same for the same seed.
TEST(RegressionRunTest, TwoRunsPastTheTutorialReportTheSame) {
    constexpr const char* kPastTutorialSeconds = "300";
    TemporaryFolder first;
    TemporaryFolder second;
    for (const TemporaryFolder* folder : {&first, &second}) {
        std::filesystem::create_directories(folder->Path() / "data");
        std::ofstream(folder->Path() / "data" / PreferenceStore::kFileName)
            << R"({"int": {")" << PrefKeys::TutComplete.name << R"(": )" << TutorialController::kLastStep + 1
            << "}}";
    }
    const Json report = RunReport(first, kPastTutorialSeconds);
    EXPECT_GT(report["timeline"]["purchases"].size(), 10u) << "the player bought through the menus";
    EXPECT_EQ(report.dump(2), RunReport(second, kPastTutorialSeconds).dump(2));
}

TEST(RegressionRunTest, TheFixedRunReportsWhatItAlwaysDid) {
    TemporaryFolder folder;
    const Json report = RunReport(folder);
    std::ifstream file(kExpectedReport);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto expected = JsonSystem::Parse(text);
    ASSERT_TRUE(expected) << "no expected report at " << kExpectedReport << "; this run gave:\n"
                          << report.dump(2);
    EXPECT_EQ(report, *expected) << "this run gave:\n" << report.dump(2);
}

} // namespace
