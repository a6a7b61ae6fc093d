// Every input the fuzzers keep (tests/fuzz/corpus/<loader>/), and a fixed set of damaged copies of the game's
// own files, fed to the loaders as ordinary tests: a crash or a sanitizer report fails the run where no
// fuzzer runs (CI), and an input that once broke a loader stays in its corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzedLoaders.h"
#include "platform/Log.h"

namespace {

struct Loader {
    const char* name;
    void (*feed)(std::string_view);
    // The game's own file this loader reads, relative to the project folder.
    const char* seed;
};

const Loader kLoaders[] = {
    {"SaveFile", FuzzedLoaders::SaveFile, "tests/persistence/golden/later_game.bytes"},
    {"GameData", FuzzedLoaders::GameData, "assets/data/GameData.json"},
    {"MissionTable", FuzzedLoaders::MissionTable, "assets/data/missions.json"},
    {"AchievementTable", FuzzedLoaders::AchievementTable, "assets/data/achievements.json"},
    {"EventTable", FuzzedLoaders::EventTable, "assets/data/events.json"},
    {"TranslationFile", FuzzedLoaders::TranslationFile, "assets/i18n/zh-TW.json"},
    {"Template", FuzzedLoaders::Template, "assets/prefabs/supermarket/customer.json"},
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Damaged copies of a good file: cut short at evenly spaced places, and with one byte replaced by a character
// that changes what the JSON means.
std::vector<std::string> Damaged(const std::string& good) {
    constexpr int kPlaces = 40;
    constexpr char kReplacements[] = {'"', '{', ']', '9', '-', '\0', 'e', ','};
    std::vector<std::string> copies;
    for (int place = 0; place < kPlaces; ++place) {
        const size_t at = good.size() * static_cast<size_t>(place) / kPlaces;
        copies.push_back(good.substr(0, at));
        std::string replaced = good;
        replaced[at] = kReplacements[static_cast<size_t>(place) % sizeof(kReplacements)];
        copies.push_back(std::move(replaced));
    }
    return copies;
}

// The file with every number outside its strings written as `replacement`: values out of range for the field
// they fill, of the wrong kind, or not representable.
std::string WithEveryNumberAs(const std::string& good, const std::string& replacement) {
    std::string result;
    bool inString = false;
    for (size_t at = 0; at < good.size(); ++at) {
        const char c = good[at];
        if (inString) {
            result += c;
            if (c == '\\' && at + 1 < good.size()) {
                result += good[++at];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') inString = true;
        const bool startsNumber = c == '-' || (c >= '0' && c <= '9');
        if (!startsNumber) {
            result += c;
            continue;
        }
        while (at + 1 < good.size() &&
               std::string_view("0123456789+-.eE").find(good[at + 1]) != std::string_view::npos)
            ++at;
        result += replacement;
    }
    return result;
}

// Inputs at the edges of what a JSON reader meets: nothing, the wrong kind of document, nesting deep enough
// to exhaust a recursive reader, and a byte-order mark before a good file.
std::vector<std::string> Edges(const std::string& good) {
    constexpr size_t kDeep = 100000;
    std::vector<std::string> edges = {"",
                                      "null",
                                      "[]",
                                      "{}",
                                      "\"text\"",
                                      "{\"data\": null}",
                                      "{\"data\": [null]}",
                                      std::string(kDeep, '[') + std::string(kDeep, ']'),
                                      std::string(kDeep, '['),
                                      "\xEF\xBB\xBF" + good};
    for (const char* number :
         {"1e999", "-1", "0", "0.5", "2147483648", "-2147483649", "1e-400", "true", "\"1\""})
        edges.push_back(WithEveryNumberAs(good, number));
    return edges;
}

class CorpusReplayTest : public ::testing::TestWithParam<Loader> {
protected:
    // Thousands of refusals would drown the test's output.
    CorpusReplayTest() : _threshold(Log::Threshold()) {
        Log::SetThreshold(Log::Level::Error);
        Log::SetSink([](Log::Level, std::string_view) {});
    }
    ~CorpusReplayTest() override {
        Log::SetSink({});
        Log::SetThreshold(_threshold);
    }

private:
    Log::Level _threshold;
};

TEST_P(CorpusReplayTest, EveryKeptInputAndEveryDamagedCopyOfTheGamesFileIsHandled) {
    const Loader& loader = GetParam();
    const std::filesystem::path project = std::filesystem::path(AISLES_TEST_DIR).parent_path();
    const std::string seed = Read(project / loader.seed);
    ASSERT_FALSE(seed.empty()) << loader.seed;
    loader.feed(seed);
    for (const std::string& copy : Damaged(seed))
        loader.feed(copy);
    for (const std::string& edge : Edges(seed))
        loader.feed(edge);

    const std::filesystem::path corpus =
        std::filesystem::path(AISLES_TEST_DIR) / "fuzz" / "corpus" / loader.name;
    int kept = 0;
    if (std::filesystem::is_directory(corpus)) {
        for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
            SCOPED_TRACE(entry.path().string());
            loader.feed(Read(entry.path()));
            ++kept;
        }
    }
    RecordProperty("kept_inputs", kept);
}

INSTANTIATE_TEST_SUITE_P(Loaders, CorpusReplayTest, ::testing::ValuesIn(kLoaders),
                         [](const ::testing::TestParamInfo<Loader>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
