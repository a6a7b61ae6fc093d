#pragma once

// The game in a real window for the benchmarks that measure what the window costs: opened on a fresh data
// folder, stepped at the headless frame time so that every run is the same run, and the main thread's CPU
// time read around its parts.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "platform/DesktopHost.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace bench {

// CPU seconds of the calling thread: waiting for the GPU, or for a software driver's rasterising threads,
// does not count.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline std::unique_ptr<HostBridge> DesktopAnswers(Engine&) {
    return std::make_unique<DesktopHost>();
}

// A window and the game scene in it, the desktop host answering. When either cannot be opened the
// benchmark is skipped with the reason and `ok()` is false. The data folder goes with the game.
class WindowGame {
public:
    WindowGame(benchmark::State& state, const std::string& folderName) {
        std::string error;
        _window = SdlBackend::Open(WindowOptions{}, error);
        if (!_window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        _folder = std::filesystem::temp_directory_path() / folderName;
        _engine = OpenGame(_folder, false, DesktopAnswers);
        if (!_engine) state.SkipWithError("the game scene cannot be loaded");
    }
    ~WindowGame() {
        _engine.reset();
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Both the window and the game are open.
    bool ok() const { return _window && _engine; }
    Engine& engine() { return *_engine; }

    // One frame: the window's input, the game's fixed step, the drawing and the swap.
    void Frame() {
        _window->PollEvents(*_engine);
        _engine->Frame(HeadlessBackend::kFrameTime);
        _window->Present(*_engine);
    }
    // The same frame, its update's and its drawing's CPU seconds added to `update` and `render`.
    void MeasuredFrame(double& update, double& render) {
        _window->PollEvents(*_engine);
        const double started = ThreadSeconds();
        _engine->Frame(HeadlessBackend::kFrameTime);
        const double updated = ThreadSeconds();
        _window->Present(*_engine);
        update += updated - started;
        render += ThreadSeconds() - updated;
    }

private:
    std::unique_ptr<SdlBackend> _window;
    std::filesystem::path _folder;
    std::unique_ptr<Engine> _engine;
};

// The average update and drawing CPU milliseconds a frame, as the benchmark's counters.
inline void ReportFrameCost(benchmark::State& state, double update, double render) {
    constexpr double kMilliseconds = 1000.0;
    state.counters["update_cpu_ms"] =
        benchmark::Counter(update * kMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["render_cpu_ms"] =
        benchmark::Counter(render * kMilliseconds, benchmark::Counter::kAvgIterations);
}

} // namespace bench
