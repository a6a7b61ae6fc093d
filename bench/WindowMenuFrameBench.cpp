// The cost of a frame in the real window while the shop's menu animates in and out over 200 customers:
// the game's update (the menu manager, the tweens, the price buttons) and building the draw calls of the
// world and the interface. Main-thread CPU time is what counts (the goal is under 4 ms); run it under
// xvfb-run with GALLIUM_NOOP=1 so that a software driver's rasterising does not count as ours. The first
// opening of the menu is measured on its own: text layout and sprite work must not stall that frame.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchWindow.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"

namespace {

// Frames between the menu's openings and closings: long enough for the whole choreography.
constexpr int kFramesPerTransition = 36;

void BM_WindowFrameWithMenuAnimating(benchmark::State& state) {
    bench::WindowGame game(state, "aisles_menu_bench");
    if (!game.ok()) return;
    for (int i = 0; i < 30; ++i)
        game.Frame();
    bench::LetOutCustomers(game.engine(), static_cast<int>(state.range(0)));
    game.Frame();
    MenuOpeners& menus = game.engine().Shared<MenuOpeners>();
    GeneratorModel* fruit = MarketView::Current() ? MarketView::Current()->FindModel("FRUIT") : nullptr;
    if (!fruit || !menus.ShowSellingPointMenu) {
        state.SkipWithError("no fruit shop or no menus");
        return;
    }
    // The first opening, on its own: the frame that asks for the menu and the ones that start drawing it.
    double firstOpen = 0.0;
    menus.ShowSellingPointMenu(*fruit);
    for (int i = 0; i < 8; ++i) {
        const double started = bench::ThreadSeconds();
        game.Frame();
        firstOpen = std::max(firstOpen, bench::ThreadSeconds() - started);
    }
    for (int i = 0; i < kFramesPerTransition; ++i)
        game.Frame();
    menus.HideCurrentMenu();
    for (int i = 0; i < kFramesPerTransition; ++i)
        game.Frame();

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
        game.MeasuredFrame(update, render);
    }
    bench::ReportFrameCost(state, update, render);
    constexpr double kMilliseconds = 1000.0;
    state.counters["first_open_worst_frame_ms"] = firstOpen * kMilliseconds;
}
BENCHMARK(BM_WindowFrameWithMenuAnimating)->Arg(200)->Iterations(360)->Unit(benchmark::kMillisecond);

} // namespace
