#pragma once

#include <cstdint>

// The device's clock as the game reads it: whole seconds since 1970-01-01 UTC, shifted by
// --clock-offset. In simulated mode (headless runs) it starts at the device time and then
// moves only with the frames the engine runs, so cooldowns and offline time follow game time.
class DeviceClock {
public:
    enum class Mode { Device, Simulated };

    explicit DeviceClock(std::int64_t offsetSeconds = 0, Mode mode = Mode::Device);

    // The current time in whole seconds (fractions dropped).
    std::int64_t NowSeconds() const;
    // Moves a simulated clock on by one frame's time; a device clock ignores it, as do times
    // that are not positive.
    void Advance(double seconds);

    Mode GetMode() const { return _mode; }

private:
    static std::int64_t DeviceSeconds();

    std::int64_t _offsetSeconds;
    Mode _mode;
    std::int64_t _simulatedStartSeconds;
    // Simulated time is counted in whole nanoseconds, so that sixty frames of 1/60 s make
    // exactly one second however long the run lasts.
    std::int64_t _simulatedNanoseconds = 0;
};
