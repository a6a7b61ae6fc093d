// The cost of a frame in the real window with customers on screen: the game's update, then building and
// sending the draw calls of the world and the interface, and the swap. The main thread's CPU time is what
// counts (the goal is under 4 ms at 200 customers); waiting for the GPU, or for a software driver's
// rasterising threads, is not CPU time of the game's thread. Needs a display: run it under xvfb-run.
// A software driver's vertex work runs on the calling thread, so there the figure is an upper bound.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "platform/DesktopHost.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::unique_ptr<HostBridge> DesktopAnswers(Engine&) {
    return std::make_unique<DesktopHost>();
}

void BM_WindowFrameWithCustomers(benchmark::State& state) {
    std::string error;
    std::unique_ptr<SdlBackend> window = SdlBackend::Open(WindowOptions{}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aisles_window_bench";
    {
        std::unique_ptr<Engine> game = bench::OpenGame(folder, false, DesktopAnswers);
        if (!game) {
            state.SkipWithError("the game scene cannot be loaded");
            return;
        }
        Engine& engine = *game;
        // Fixed steps keep the customers' walk the same from run to run.
        const auto frame = [&] {
            window->PollEvents(engine);
            engine.Frame(HeadlessBackend::kFrameTime);
            window->Present(engine);
        };
        frame();
        bench::LetOutCustomers(engine, static_cast<int>(state.range(0)));
        frame();
        double update = 0.0;
        double render = 0.0;
        for (auto _ : state) {
            window->PollEvents(engine);
            const double started = ThreadSeconds();
            engine.Frame(HeadlessBackend::kFrameTime);
            const double updated = ThreadSeconds();
            window->Present(engine);
            update += updated - started;
            render += ThreadSeconds() - updated;
        }
        constexpr double kMilliseconds = 1000.0;
        state.counters["update_cpu_ms"] =
            benchmark::Counter(update * kMilliseconds, benchmark::Counter::kAvgIterations);
        state.counters["render_cpu_ms"] =
            benchmark::Counter(render * kMilliseconds, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameWithCustomers)->Arg(0)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
