#pragma once

#include <chrono>
#include <cstdint>

// Dates and the game clock's timestamps: whole seconds since 1970-01-01 00:00:00 UTC in a
// 32-bit int, which holds dates up to 2038-01-19 03:14:07.
class DateTimeExtensions {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr DateTime kEpoch{};

    // Seconds from the epoch to `date`, the fraction dropped toward zero. Dates beyond what an
    // int holds give its largest or smallest value rather than wrapping to the other end.
    static int ToTimestamp(DateTime date);
    // The epoch plus `value` seconds.
    static DateTime ToDateTime(int value);
    // `timestamp` + `seconds`, summed in 64 bits and held inside the int range, so that an end
    // time set near 2038 (or under a far --clock-offset) stays the latest time there is
    // instead of wrapping into the past.
    static int AddSeconds(int timestamp, std::int64_t seconds);
    // `to` − `from` in seconds, held inside the int range.
    static int SecondsBetween(int from, int to);
};
