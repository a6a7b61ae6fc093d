// The HUD writes its money, rate and countdown labels every frame, so one label's text has
// to cost a tiny share of a frame. Values run over every size the game sees, from cents to
// the last unit, so both the full-number and the scaled paths are measured.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "common/ExtensionsUtil.h"
#include "common/IntExtensions.h"
#include "platform/Log.h"

namespace {

constexpr std::array<double, 8> kMoney{0.5, 99.995, 12345.678, 999999.5, 1234567.0, 2.5e12, 7.7e40, 3.3e121};

void BM_MoneyLabel(benchmark::State& state) {
    Log::SetThreshold(Log::Level::Error);
    std::size_t next = 0;
    for (auto _ : state) {
        std::string text = ExtensionsUtil::ToShortUnitWithUnits(kMoney[next]);
        benchmark::DoNotOptimize(text);
        next = (next + 1) % kMoney.size();
    }
}
BENCHMARK(BM_MoneyLabel);

void BM_RateLabelWithUnitApart(benchmark::State& state) {
    Log::SetThreshold(Log::Level::Error);
    std::size_t next = 0;
    std::string unit;
    for (auto _ : state) {
        std::string text = ExtensionsUtil::ToPerSecondUnit(kMoney[next], unit);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(unit);
        next = (next + 1) % kMoney.size();
    }
}
BENCHMARK(BM_RateLabelWithUnitApart);

void BM_CountdownLabel(benchmark::State& state) {
    Log::SetThreshold(Log::Level::Error);
    int seconds = 90061;
    for (auto _ : state) {
        std::string text = IntExtensions::ToShortReadableTime(seconds, -1, TimeExtensionsUtil::SECOND,
                                                              TimeExtensionsUtil::DAY);
        benchmark::DoNotOptimize(text);
        seconds = seconds > 0 ? seconds - 1 : 90061;
    }
}
BENCHMARK(BM_CountdownLabel);

} // namespace
