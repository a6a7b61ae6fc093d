/*
 * Splits a millisecond span into units, totals it in one unit, and builds the units' localized
 * names. The tables of lengths and name keys are indexed by the unit's own value, so a range check
 * comes before each lookup.
 */
#include "common/TimeExtensionsUtil.h"

#include "common/LocalizedText.h"

namespace {

constexpr const char* kPlural = "S";
constexpr const char* kUnitSheet = "COMMON";
constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr std::int64_t kHoursPerDay = 24;

} // namespace

int TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT unit) {
    return IsTimeUnit(unit) ? _timeUnitDurations[unit] : 0;
}

std::string TimeExtensionsUtil::GetTimeUnitShortName(int, TIME_UNIT unit) {
    if (!IsTimeUnit(unit)) return {};
    return LocalizedText(_timeUnitShortNames[unit], kUnitSheet);
}

std::string TimeExtensionsUtil::GetTimeUnitLongName(int timeLapsed, TIME_UNIT unit) {
    if (!IsTimeUnit(unit)) return {};
    std::string key(_timeUnitLongNameKeys[unit]);
    // Zero and negative counts take the plural too: for MINUTE, 1 gives the key "CM_MINUTE" and 0
    // gives "CM_MINUTES".
    if (timeLapsed != 1) key += kPlural;
    // Appended rather than " " + text: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    std::string name(1, ' ');
    name += LocalizedText(key, kUnitSheet);
    return name;
}

int TimeExtensionsUtil::GetTimeLapsed(std::chrono::milliseconds timeSpan, TIME_UNIT unit) {
    // Truncation toward zero, so a negative span has negative parts, as its total has.
    const std::int64_t seconds = timeSpan.count() / kMillisecondsPerSecond;
    // Each count is cut from the next smaller one: 93784 seconds are 1563 whole minutes and 26
    // whole hours, which the cases below turn into 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t minutes = seconds / kSecondsPerMinute;
    const std::int64_t hours = minutes / kMinutesPerHour;
    switch (unit) {
    case SECOND:
        return static_cast<int>(seconds % kSecondsPerMinute);
    case MINUTE:
        return static_cast<int>(minutes % kMinutesPerHour);
    case HOUR:
        return static_cast<int>(hours % kHoursPerDay);
    case DAY:
        return static_cast<int>(hours / kHoursPerDay);
    default:
        return 0;
    }
}

double TimeExtensionsUtil::GetTotalTimeLapsed(std::chrono::milliseconds timeSpan, TIME_UNIT unit) {
    if (!IsTimeUnit(unit)) return 0.0;
    // The cast comes before the division, so fractions survive: 90000 ms in MINUTE give 1.5 here
    // and 1 in GetTimeLapsed.
    const double seconds = static_cast<double>(timeSpan.count()) / kMillisecondsPerSecond;
    return seconds / _timeUnitDurations[unit];
}
