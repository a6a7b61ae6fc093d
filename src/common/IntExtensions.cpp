/*
 * Writes ints as grouped numbers and durations as unit texts. ProcessTime is the shared splitter:
 * it walks from the highest unit down, hands each count to a callback and counts the units for
 * which the callback answers true. The readable forms use ReadableUnit, which can skip a unit; the
 * clock form writes every one. The callbacks look at the shared buffer to tell whether anything
 * has been written yet.
 */
#include "common/IntExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/NumberCulture.h"
#include "common/NumberFormatter.h"

namespace {

using TIME_UNIT = TimeExtensionsUtil::TIME_UNIT;

TIME_UNIT ClampedUnit(TIME_UNIT unit) {
    return std::clamp(unit, TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY);
}

// A count in plain decimal digits, at least `width` of them, after the culture's sign.
void AppendCount(std::string& buffer, int count, int width) {
    if (count < 0) buffer += NumberCulture::Current().negativeSign;
    // Widened before abs, since the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(count)));
    if (static_cast<int>(digits.size()) < width) buffer.append(width - digits.size(), '0');
    buffer += digits;
}

// The short and long forms: a unit is written when its count is above zero, or when it is
// the lowest unit and nothing stands in the buffer yet.
template <class UnitName>
IntExtensions::OnProcessTimeUnit ReadableUnit(TIME_UNIT lowestTimeUnit, UnitName unitName) {
    return [lowestTimeUnit, unitName](std::string& buffer, int count, TIME_UNIT unit) {
        // For 3600 seconds the zero minutes and seconds are skipped and only the hour is written.
        // For 0 seconds the buffer is still empty at the lowest unit, so the zero is written there
        // and the text is not blank.
        if (count <= 0 && !(unit == lowestTimeUnit && buffer.empty())) return false;
        if (!buffer.empty()) buffer += ' ';
        AppendCount(buffer, count, 1);
        buffer += unitName(count, unit);
        return true;
    };
}

} // namespace

std::string IntExtensions::ToDotSeparated(int value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kDoubleDigits, format, NumberCulture::Current());
}

std::string IntExtensions::ToSpaceSeparated(int value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kDoubleDigits, format, _nfi());
}

std::string IntExtensions::ToShortReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                               TIME_UNIT highestTimeUnit) {
    // The lowest unit is clamped here as well as in ProcessTime, because the callback compares it
    // with clamped units. An out-of-range unit would never match, and a zero duration would come
    // out empty.
    return ProcessTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit,
                       ReadableUnit(ClampedUnit(lowestTimeUnit), TimeExtensionsUtil::GetTimeUnitShortName));
}

std::string IntExtensions::ToLongReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                              TIME_UNIT highestTimeUnit) {
    return ProcessTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit,
                       ReadableUnit(ClampedUnit(lowestTimeUnit), TimeExtensionsUtil::GetTimeUnitLongName));
}

std::string IntExtensions::ToCronometer(int value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
    constexpr int kClockDigits = 2;
    // -1 lifts the limit and the callback accepts zero counts, so no place is dropped: 3605 from
    // hours to seconds gives "1:00:05".
    return ProcessTime(value, -1, lowestTimeUnit, highestTimeUnit,
                       [](std::string& buffer, int count, TIME_UNIT) {
                           if (buffer.empty()) {
                               AppendCount(buffer, count, 1);
                           } else {
                               buffer += ':';
                               AppendCount(buffer, count, kClockDigits);
                           }
                           return true;
                       });
}

std::string IntExtensions::ProcessTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                       TIME_UNIT highestTimeUnit, const OnProcessTimeUnit& callback) {
    // A unit outside the tables has no length to divide by.
    const TIME_UNIT lowest = ClampedUnit(lowestTimeUnit);
    const TIME_UNIT highest = ClampedUnit(highestTimeUnit);
    std::string buffer;
    if (highest < lowest) return buffer;
    buffer.reserve(3 * (highest - lowest) + 3);
    int printed = 0;
    int remaining = value;
    for (int unit = highest; unit >= lowest; --unit) {
        const int duration = TimeExtensionsUtil::GetTimeUnitDuration(static_cast<TIME_UNIT>(unit));
        // 3725 from hours down gives 1, leaving 125, then 2 minutes, leaving 5 seconds. The
        // highest unit takes all that is above it, so 90000 seconds from hours down starts with
        // 25.
        const int count = remaining / duration;
        if (callback(buffer, count, static_cast<TIME_UNIT>(unit))) {
            ++printed;
            // Skipped units do not use up the limit: 3605 with a limit of 2 still shows its hour
            // and its 5 seconds. The test follows the write, so a limit of 0 acts like 1.
            if (maxTimeUnits >= 0 && printed >= maxTimeUnits) break;
        }
        remaining -= count * duration;
    }
    return buffer;
}

float IntExtensions::Normalize(int value, int min, int max) {
    // Differences in 64 bits: extreme ints must not overflow before the division.
    const auto offset = static_cast<float>(static_cast<std::int64_t>(value) - min);
    const auto range = static_cast<float>(static_cast<std::int64_t>(max) - min);
    // A range of no width divides by zero, which floating point allows: a value above it gives
    // infinity and clamps to 1, one below clamps to 0. A reversed range works too: 5 between min
    // 10 and max 0 is -5 / -10 = 0.5.
    const float normalized = offset / range;
    // Has to come before the clamp, whose comparisons are false for not-a-number and would let it
    // through.
    if (std::isnan(normalized)) return 0.0f;
    return std::clamp(normalized, 0.0f, 1.0f);
}

const NumberCulture& IntExtensions::_nfi() {
    return NumberCulture::SpaceSeparated();
}
