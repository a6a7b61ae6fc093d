// The cost of a frame in the real window with customers on screen: the game's update, then building and
// sending the draw calls of the world and the interface, and the swap. The main thread's CPU time is what
// counts (the goal is under 4 ms at 200 customers); waiting for the GPU, or for a software driver's
// rasterising threads, is not CPU time of the game's thread. Needs a display: run it under xvfb-run.
// A software driver's vertex work runs on the calling thread, so there the figure is an upper bound.
#include <benchmark/benchmark.h>

#include "BenchWindow.h"

namespace {

void BM_WindowFrameWithCustomers(benchmark::State& state) {
    bench::WindowGame game(state, "aisles_window_bench");
    if (!game.ok()) return;
    game.Frame();
    bench::LetOutCustomers(game.engine(), static_cast<int>(state.range(0)));
    game.Frame();
    double update = 0.0;
    double render = 0.0;
    for (auto _ : state)
        game.MeasuredFrame(update, render);
    bench::ReportFrameCost(state, update, render);
}
BENCHMARK(BM_WindowFrameWithCustomers)->Arg(0)->Arg(200)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
