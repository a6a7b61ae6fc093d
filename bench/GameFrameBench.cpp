// The cost of the whole game's frame, headless: the game scene with the built-in player after a stretch of
// play, so that cars, customers, queues and checkouts are all busy. The goal is an hour of a mid-game market
// in under two seconds, which is under 9 microseconds a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "core/AutoPlayer.h"
#include "core/MarketSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessHost.h"

namespace {

std::unique_ptr<HostBridge> HeadlessAnswers(Engine& engine) {
    return std::make_unique<HeadlessHost>(engine, HeadlessHost::Answers{});
}

std::unique_ptr<Engine> OpenGame(const std::filesystem::path& folder) {
    return bench::OpenGame(folder, true, HeadlessAnswers);
}

// A market this many minutes into an autoplayed game counts as mid-game.
void BM_FrameAfterMinutes(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aisles_frame_bench";
    {
        std::unique_ptr<Engine> game = OpenGame(folder);
        if (!game) {
            state.SkipWithError("the game scene cannot be loaded");
            return;
        }
        Engine& engine = *game;
        engine.scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
        const long long warmFrames = state.range(0) * 60 * 60;
        for (long long frame = 0; frame < warmFrames; ++frame)
            engine.Frame(HeadlessBackend::kFrameTime);
        for (auto _ : state)
            engine.Frame(HeadlessBackend::kFrameTime);
        state.counters["customers"] = static_cast<double>(
            MarketSystem::_instance ? MarketSystem::_instance->_peopleSystemList.size() : 0);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameAfterMinutes)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// This thread's processor time in seconds: on a machine shared with builds, the wall clock would count
// the moments another process had the core.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The cost of one frame of `engine`, in seconds of this thread's processor time.
double TimedFrame(Engine& engine) {
    const double start = ThreadSeconds();
    engine.Frame(HeadlessBackend::kFrameTime);
    return ThreadSeconds() - start;
}

// A frame with this many customers on foot at once, let out on the plaza in a grid and walking through the
// market, no new cars: whoever leaves is replaced before the next frame, so the count holds for the whole
// run. The frames in which customers leave cost the most, so the spread is reported beside the mean. The
// goal for 2000 customers is a p95 under 1 ms and no frame over 4 ms (processor time of the frame).
void BM_FrameWithCustomers(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aisles_customer_bench";
    {
        std::unique_ptr<Engine> game = OpenGame(folder);
        if (!game) {
            state.SkipWithError("the game scene cannot be loaded");
            return;
        }
        Engine& engine = *game;
        engine.Frame(HeadlessBackend::kFrameTime);
        const int customers = static_cast<int>(state.range(0));
        auto& walking = MarketSystem::_instance->_peopleSystemList;
        bench::LetOutCustomers(engine, customers);
        std::vector<double> frames;
        for (auto _ : state) {
            const double seconds = TimedFrame(engine);
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
            bench::LetOutCustomers(engine, customers - static_cast<int>(walking.size()));
        }
        std::sort(frames.begin(), frames.end());
        const auto percentile = [&frames](double share) {
            return frames[std::min(frames.size() - 1,
                                   static_cast<size_t>(share * static_cast<double>(frames.size())))];
        };
        state.counters["p95_ms"] = percentile(0.95) * 1000.0;
        state.counters["max_ms"] = frames.back() * 1000.0;
        state.counters["customers_at_end"] = static_cast<double>(walking.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWithCustomers)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
