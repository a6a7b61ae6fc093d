#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/JsonSystem.h"
#include "platform/TemporaryFolder.h"

// The sanitizers' own memory use would be measured, and the run takes too long under them.
#if defined(__SANITIZE_ADDRESS__)
#define AISLES_UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define AISLES_UNDER_SANITIZERS 1
#endif
#endif

namespace {

// A market that the built-in player has grown for two hours, then six hours of it running by
// itself: nothing is bought, so after the first hour nothing may keep growing.
constexpr const char* kGrowHours = "7200";
constexpr const char* kSoakSeconds = "21601";
// Room for the natural coming and going of cars and customers around a steady level.
constexpr double kJitterShare = 0.15;
constexpr double kJitterCount = 16.0;
constexpr double kMemoryShare = 0.10;
constexpr double kMemoryKilobytes = 4096.0;

// The hourly lines of a headless run on `data`.
std::vector<Json> HourlyLines(const std::filesystem::path& data, const std::string& more) {
    const std::string command = std::string(AISLES_BINARY) + " --headless --seed 7 --data-dir '" +
                                data.string() + "' " + more + " 2>&1 >/dev/null";
    std::vector<Json> lines;
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) return lines;
    char buffer[4096];
    const std::string mark = "[info] HOURLY ";
    while (std::fgets(buffer, sizeof buffer, output)) {
        const std::string line(buffer);
        if (!line.starts_with(mark)) continue;
        if (auto parsed = JsonSystem::Parse(line.substr(mark.size()))) lines.push_back(*parsed);
    }
    EXPECT_EQ(pclose(output), 0) << command;
    return lines;
}

} // namespace

TEST(SoakTest, AfterTheFirstHourNeitherMemoryNorPoolsNorAgentsGrow) {
#if defined(AISLES_UNDER_SANITIZERS)
    GTEST_SKIP() << "not under the sanitizers: their own memory would be measured";
#endif
    TemporaryFolder folder;
    const auto data = folder.Path() / "data";
    HourlyLines(data, std::string("--autoplay --seconds ") + kGrowHours);
    const std::vector<Json> hours = HourlyLines(data, std::string("--seconds ") + kSoakSeconds);
    ASSERT_EQ(hours.size(), 6u);

    // Pools keep their high-water mark, and the busiest moment of a steady market may come in any of the
    // first hours; what leaks keeps climbing. So the last three hours may not rise above the first three.
    const auto highest = [&hours](const char* figure, size_t from, size_t to) {
        double value = 0.0;
        for (size_t hour = from; hour < to; ++hour)
            value = std::max(value, hours[hour][figure].get<double>());
        return value;
    };
    const size_t half = hours.size() / 2;
    const double memory = highest("resident_kb", half, hours.size());
    EXPECT_LE(memory, highest("resident_kb", 0, half) * (1.0 + kMemoryShare) + kMemoryKilobytes)
        << "memory keeps growing";
    for (const char* figure :
         {"scene_objects", "pooled_objects", "way_points", "cars_on_the_way", "customers_alive"}) {
        const double limit = highest(figure, 0, half) * (1.0 + kJitterShare) + kJitterCount;
        EXPECT_LE(highest(figure, half, hours.size()), limit) << figure << " keeps growing";
    }
    const Json& first = hours.front();
    EXPECT_GT(first["customers_alive"].get<double>(), 0.0) << "a market with nobody in it proves nothing";
}
