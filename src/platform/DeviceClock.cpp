/*
 * Gives the time in whole seconds, either from the system clock plus an offset or from a start
 * time plus the frame time passed to Advance.
 */
#include "platform/DeviceClock.h"

#include <chrono>
#include <cmath>

namespace {

constexpr double kNanosecondsPerSecond = 1e9;
constexpr std::int64_t kNanosecondsPerWholeSecond = 1'000'000'000;
// A longer step than this (about 30 years) cannot be counted in nanoseconds for long.
constexpr double kLongestStepSeconds = 1e9;

} // namespace

DeviceClock::DeviceClock(std::int64_t offsetSeconds, Mode mode)
    : _offsetSeconds(offsetSeconds), _mode(mode), _simulatedStartSeconds(DeviceSeconds() + offsetSeconds) {}

std::int64_t DeviceClock::DeviceSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

std::int64_t DeviceClock::NowSeconds() const {
    if (_mode == Mode::Simulated) {
        // The offset is already part of the start time, so it is not added again. Division drops
        // the fraction: 1,999,999,999 ns counts as 1 s.
        return _simulatedStartSeconds + _simulatedNanoseconds / kNanosecondsPerWholeSecond;
    }
    return DeviceSeconds() + _offsetSeconds;
}

void DeviceClock::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away as well.
    if (_mode != Mode::Simulated || !(seconds > 0.0)) return;
    // The cap keeps one step at 1e18 ns at most, which fits in 64 bits.
    _simulatedNanoseconds += std::llround(std::fmin(seconds, kLongestStepSeconds) * kNanosecondsPerSecond);
}
