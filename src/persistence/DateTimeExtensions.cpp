/*
 * Converts between clock dates and int seconds, with sums and limits worked out in 64 bits before
 * anything is narrowed to int.
 */
#include "persistence/DateTimeExtensions.h"

#include <algorithm>
#include <limits>

int DateTimeExtensions::ToTimestamp(DateTime date) {
    // duration_cast truncates toward zero, as the clock's fraction must be dropped.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date - kEpoch).count();
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

DateTimeExtensions::DateTime DateTimeExtensions::ToDateTime(int value) {
    return kEpoch + std::chrono::seconds(value);
}

int DateTimeExtensions::AddSeconds(int timestamp, std::int64_t seconds) {
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{timestamp} + seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int DateTimeExtensions::SecondsBetween(int from, int to) {
    // Widening before the minus sign matters, since the smallest int has no positive counterpart.
    // From 100 to 160 gives 160 + (-100) = 60.
    return AddSeconds(to, -std::int64_t{from});
}
