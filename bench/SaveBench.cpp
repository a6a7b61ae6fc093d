// Save and load of a late-game save: every shop and checkout built, long mission and
// achievement lists. The save runs after every purchase, so it has to stay well under a
// frame; the disk flush is measured apart, as it depends on the device, not on us.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "persistence/SaveSystem.h"
#include "platform/Engine.h"

namespace {

constexpr int kShops = 12;
constexpr int kCheckouts = 4;
constexpr int kMissions = 60;
constexpr int kAchievements = 40;
constexpr int kTiers = 5;
constexpr int kEventKinds = 6;
// What the new game in front of each run stands, so that it complains of nothing missing.
const std::vector<std::string> kStandingZones = {SaveModel::kFirstShop, SaveModel::kFirstCheckout,
                                                 SaveModel::kParking};

SaveSnapshotInput LateGameInput() {
    SaveSnapshotInput input;
    input.evolution = kShops - 1;
    input.money = 98765432109.125;
    input.gems = 4321;
    input.lastIncome = 1234567.5;
    input.cd = {1700086400, 1700003600, 1700000600, 1700028800, 1700000900,
                1700000120, 1700001800, 1700007200, 0};
    input.timestamp = 1700000000;
    for (int i = 0; i < kMissions; ++i)
        input.missionList.push_back(i);
    input.missionProgress = 3;
    for (int i = 0; i < kAchievements; ++i) {
        AchievementProgress achievement = AchievementProgress::Create(1000 + i, kTiers);
        achievement.rewardState = {2, 2, 1, 0, 0};
        input.achievementProgresses.push_back(achievement);
    }
    EventProgress events;
    for (int kind = 0; kind < kEventKinds; ++kind)
        events.data.push_back({kind, std::to_string(kind) + "_1699999000", 1700000300 + kind, kind % 2 == 0});
    input.eventProgress = events;
    for (int i = 0; i < kShops; ++i) {
        const std::string id = "SHOP" + std::to_string(i);
        input.shops.push_back({id, id, 150 - i, 3, 4, 5});
    }
    input.parking = {"PARKING", 6, 3};
    for (int i = 0; i < kCheckouts; ++i)
        input.checkouts.push_back({"CHECKOUT" + std::to_string(i + 1), 80 - i, 2});
    return input;
}

// An engine whose data folder is a fresh temporary folder, removed afterwards.
class BenchEngine {
public:
    BenchEngine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "aisles-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _folder = pattern;
        EngineOptions options;
        options.dataFolder = _folder;
        _engine = std::make_unique<Engine>(options);
    }
    ~BenchEngine() {
        _engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine> _engine;
};

void BM_Serialize(benchmark::State& state) {
    const JsonSystem json;
    const SaveModel model = SaveSystem::BuildSaveModel(LateGameInput());
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json.SerializeObject(model);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

void BM_SnapshotAndSerialize(benchmark::State& state) {
    const JsonSystem json;
    const SaveSnapshotInput input = LateGameInput();
    for (auto _ : state) {
        std::string text = json.SerializeObject(SaveSystem::BuildSaveModel(input));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SnapshotAndSerialize)->Unit(benchmark::kMicrosecond);

void BM_Deserialize(benchmark::State& state) {
    const JsonSystem json;
    const std::string text = json.SerializeObject(SaveSystem::BuildSaveModel(LateGameInput()));
    for (auto _ : state) {
        auto model = json.DeserializeObject<SaveModel>(text);
        benchmark::DoNotOptimize(model);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMicrosecond);

// Serialize and write through the temporary file and the rename, with the two fsyncs skipped.
void BM_SaveNowWithoutFlush(benchmark::State& state) {
    const BenchEngine engine;
    SaveSystem saves;
    saves.LoadOrCreateSaveModel(kStandingZones);
    FileSystemCalls calls;
    calls.fsync = [](int) { return 0; };
    saves.SetFileSystemCalls(calls);
    const SaveModel model = SaveSystem::BuildSaveModel(LateGameInput());
    for (auto _ : state) {
        if (!saves.SaveNow(model)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveNowWithoutFlush)->Unit(benchmark::kMicrosecond);

// The whole save, waited for: what the back key costs, and what every save cost when the game
// thread wrote it itself.
void BM_SaveNowWithFlush(benchmark::State& state) {
    const BenchEngine engine;
    SaveSystem saves;
    saves.LoadOrCreateSaveModel(kStandingZones);
    const SaveModel model = SaveSystem::BuildSaveModel(LateGameInput());
    for (auto _ : state) {
        if (!saves.SaveNow(model)) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveNowWithFlush)->Unit(benchmark::kMicrosecond);

// A held level-up button: a purchase and its save every 0.05 s for a second, on the disk of
// the temporary folder. The time reported is the game thread's time inside the save calls in
// that second; argument 1 waits for each save on the game thread as the back key does (the way
// every save went before the background writer), 0 hands it to the writer.
void BM_HeldLevelUpSecond(benchmark::State& state) {
    constexpr int kClicksPerSecond = 20;
    constexpr auto kClickInterval = std::chrono::milliseconds(50);
    const bool waitOnTheGameThread = state.range(0) == 1;
    const BenchEngine engine;
    SaveSystem saves;
    saves.LoadOrCreateSaveModel(kStandingZones);
    SaveModel model = SaveSystem::BuildSaveModel(LateGameInput());
    double longestSave = 0.0;
    for (auto _ : state) {
        double inSave = 0.0;
        for (int click = 0; click < kClicksPerSecond; ++click) {
            model.money -= 1.0;
            const auto start = std::chrono::steady_clock::now();
            const bool ok = waitOnTheGameThread ? saves.SaveNow(model).ok : saves.Save(model);
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!ok) state.SkipWithError("the save failed");
            inSave += took;
            longestSave = std::max(longestSave, took);
            std::this_thread::sleep_for(kClickInterval);
        }
        state.SetIterationTime(inSave);
    }
    saves.WaitForSaves();
    state.counters["longest_save_ms"] = longestSave * 1000.0;
}
BENCHMARK(BM_HeldLevelUpSecond)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_LoadFromDisk(benchmark::State& state) {
    const BenchEngine engine;
    SaveSystem saves;
    saves.LoadOrCreateSaveModel(kStandingZones);
    saves.SaveNow(SaveSystem::BuildSaveModel(LateGameInput()));
    for (auto _ : state) {
        auto model = saves.LoadLocalSave();
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

} // namespace
