// The cost of choosing a language in the settings menu while it is open in the real window: the switch
// itself (the translation file, every localized label, the tagged labels, the world's titles) and the
// frame after it, which lays out and draws every text anew (new glyphs for a new script). A switch should
// cost no visible stall: the worst of them, the first visit of each language included, inside a few
// frames' time. Main-thread CPU time is what counts; run it under xvfb-run with GALLIUM_NOOP=1.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "BenchWindow.h"
#include "ui/SettingsMenu.h"
#include "ui/UISystem.h"

namespace {

// Frames for the menu's opening choreography to end.
constexpr int kOpeningFrames = 36;

void BM_WindowLanguageSwitchWithSettingsOpen(benchmark::State& state) {
    bench::WindowGame game(state, "aisles_language_bench");
    if (!game.ok()) return;
    for (int i = 0; i < 30; ++i)
        game.Frame();
    if (!UISystem::instance || !UISystem::instance->_settingMenu) {
        state.SkipWithError("no settings menu");
        return;
    }
    SettingsMenu& settings = *UISystem::instance->_settingMenu;
    UISystem::instance->ShowSettingMenu();
    for (int i = 0; i < kOpeningFrames; ++i)
        game.Frame();
    settings.ClickLangList();
    game.Frame();

    const int languages = static_cast<int>(SettingsMenu::LangCodeList.size());
    double total = 0.0;
    double worst = 0.0;
    double firstVisitWorst = 0.0;
    int switches = 0;
    for (auto _ : state) {
        // English is the start; every other language is met for the first time in the first round.
        const int index = (switches + 1) % languages;
        const double started = bench::ThreadSeconds();
        settings.OnChangeLang(index);
        game.Frame();
        const double spent = bench::ThreadSeconds() - started;
        total += spent;
        worst = std::max(worst, spent);
        if (switches < languages - 1) firstVisitWorst = std::max(firstVisitWorst, spent);
        ++switches;
    }
    constexpr double kMilliseconds = 1000.0;
    state.counters["switch_cpu_ms"] =
        benchmark::Counter(total * kMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["worst_switch_ms"] = worst * kMilliseconds;
    state.counters["first_visit_worst_ms"] = firstVisitWorst * kMilliseconds;
}
BENCHMARK(BM_WindowLanguageSwitchWithSettingsOpen)->Iterations(70)->Unit(benchmark::kMillisecond);

} // namespace
