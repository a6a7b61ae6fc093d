#include "persistence/ServerTimeController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "persistence/DateTimeExtensions.h"
#include "platform/DeviceClock.h"

int ServerTimeController::GetServerTimestamp() const {
    // Summed wide and narrowed once, so a reference near the int limits cannot overflow.
    return static_cast<int>(std::int64_t{_serverReferenceTime} + GetDelta());
}

int ServerTimeController::GetDelta() const {
    return static_cast<int>(std::int64_t{DeviceTimestamp()} - _localTimeWhenReferenceSetted);
}

void ServerTimeController::SetServerReferenceTime(int value) {
    _serverReferenceTime = value;
    _localTimeWhenReferenceSetted = DeviceTimestamp();
}

int ServerTimeController::DeviceTimestamp() const {
    // Narrowed just past the timestamp range first: a date cannot hold an absurd --clock-offset,
    // and ToTimestamp still sees which end it lies beyond.
    constexpr std::int64_t kBelowRange = std::numeric_limits<int>::min() - std::int64_t{1};
    constexpr std::int64_t kAboveRange = std::numeric_limits<int>::max() + std::int64_t{1};
    const auto seconds = std::clamp(_clock.NowSeconds(), kBelowRange, kAboveRange);
    const DateTimeExtensions::DateTime now{std::chrono::seconds(seconds)};
    return DateTimeExtensions::ToTimestamp(now);
}
