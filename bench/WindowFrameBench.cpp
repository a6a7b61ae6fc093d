// The cost of a frame in the real window with customers on screen: the game's update, then building and
// sending the draw calls of the world and the interface, and the swap. The main thread's CPU time is what
// counts (the goal is under 4 ms at 200 customers); waiting for the GPU, or for a software driver's
// rasterising threads, is not CPU time of the game's thread. Needs a display: run it under xvfb-run.
// A software driver's vertex work runs on the calling thread, so there the figure is an upper bound.
#include <benchmark/benchmark.h>

#include "BenchWindow.h"
#include "meta/RandomEventCtrl.h"

namespace {

// Frames of the game with `customers` let out and whatever `prepare` adds, in the real window.
template <class Prepare>
void MeasureWindowFrames(benchmark::State& state, int customers, Prepare prepare) {
    bench::WindowGame game(state, "aisles_window_bench");
    if (!game.ok()) return;
    game.Frame();
    bench::LetOutCustomers(game.engine(), customers);
    prepare();
    game.Frame();
    double update = 0.0;
    double render = 0.0;
    for (auto _ : state)
        game.MeasuredFrame(update, render);
    bench::ReportFrameCost(state, update, render);
}

void BM_WindowFrameWithCustomers(benchmark::State& state) {
    MeasureWindowFrames(state, static_cast<int>(state.range(0)), [] {});
}
BENCHMARK(BM_WindowFrameWithCustomers)->Arg(0)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond);

// The same with a random event shown in the world: its kind (0 to 5), or -1 for all six at once.
void BM_WindowFrameWithCustomersAndEvent(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(1));
    MeasureWindowFrames(state, static_cast<int>(state.range(0)), [kind] {
        RandomEventCtrl* events = RandomEventCtrl::Current();
        if (!events) return;
        // Each event shows in the world as its popup comes up, as the schedule brings them.
        const int last = kind < 0 ? RandomEventCtrl::kRottenFruit : kind;
        for (int shown = kind < 0 ? 0 : kind; shown <= last; ++shown) {
            events->StartEvent(shown);
            events->ShowContent();
            events->HideContent();
        }
    });
}
BENCHMARK(BM_WindowFrameWithCustomersAndEvent)
    ->ArgsProduct({{200}, {-1, 0, 1, 2, 3, 4, 5}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

} // namespace
