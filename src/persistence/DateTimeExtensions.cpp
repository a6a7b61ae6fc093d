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
