// The cost of a frame in the real window while the shop's menu animates in and out over 200 customers:
// the game's update (the menu manager, the tweens, the price buttons) and building the draw calls of the
// world and the interface. Main-thread CPU time is what counts (the goal is under 4 ms); run it under
// xvfb-run with GALLIUM_NOOP=1 so that a software driver's rasterising does not count as ours. The first
// opening of the menu is measured on its own: text layout and sprite work must not stall that frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/DesktopHost.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Frames between the menu's openings and closings: long enough for the whole choreography.
constexpr int kFramesPerTransition = 36;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::unique_ptr<HostBridge> DesktopAnswers(Engine&) {
    return std::make_unique<DesktopHost>();
}

void BM_WindowFrameWithMenuAnimating(benchmark::State& state) {
    std::string error;
    std::unique_ptr<SdlBackend> window = SdlBackend::Open(WindowOptions{}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "aisles_menu_bench";
    {
        std::unique_ptr<Engine> game = bench::OpenGame(folder, false, DesktopAnswers);
        if (!game) {
            state.SkipWithError("the game scene cannot be loaded");
            return;
        }
        Engine& engine = *game;
        const auto frame = [&] {
            window->PollEvents(engine);
            engine.Frame(HeadlessBackend::kFrameTime);
            window->Present(engine);
        };
        for (int i = 0; i < 30; ++i)
            frame();
        bench::LetOutCustomers(engine, static_cast<int>(state.range(0)));
        frame();
        MenuOpeners& menus = engine.Shared<MenuOpeners>();
        GeneratorModel* fruit = MarketView::Current() ? MarketView::Current()->FindModel("FRUIT") : nullptr;
        if (!fruit || !menus.ShowSellingPointMenu) {
            state.SkipWithError("no fruit shop or no menus");
            return;
        }
        // The first opening, on its own: the frame that asks for the menu and the ones that start drawing it.
        double firstOpen = 0.0;
        menus.ShowSellingPointMenu(*fruit);
        for (int i = 0; i < 8; ++i) {
            const double started = ThreadSeconds();
            frame();
            firstOpen = std::max(firstOpen, ThreadSeconds() - started);
        }
        for (int i = 0; i < kFramesPerTransition; ++i)
            frame();
        menus.HideCurrentMenu();
        for (int i = 0; i < kFramesPerTransition; ++i)
            frame();

        double update = 0.0;
        double render = 0.0;
        int frames = 0;
        for (auto _ : state) {
            if (frames % kFramesPerTransition == 0) {
                if (menus.IsMenuOpen()) {
                    menus.HideCurrentMenu();
                } else {
                    menus.ShowSellingPointMenu(*MarketView::Current()->FindModel("FRUIT"));
                }
            }
            ++frames;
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
        state.counters["first_open_worst_frame_ms"] = firstOpen * kMilliseconds;
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameWithMenuAnimating)->Arg(200)->Iterations(360)->Unit(benchmark::kMillisecond);

} // namespace
