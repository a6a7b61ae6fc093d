#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// The time units durations are written in: their lengths in seconds and the "COMMON" keys
// of their names.
class TimeExtensionsUtil {
public:
    // A unit of a duration, from the smallest; MAX_TIME_UNIT is the count.
    enum TIME_UNIT : std::int32_t {
        SECOND = 0,
        MINUTE = 1,
        HOUR = 2,
        DAY = 3,
        MAX_TIME_UNIT = 4,
    };

    // The unit's length in seconds; 0 for a unit outside SECOND to DAY.
    static int GetTimeUnitDuration(TIME_UNIT unit);
    // The unit's localized short name ("s", "m"...); `timeLapsed` is not used.
    static std::string GetTimeUnitShortName(int timeLapsed, TIME_UNIT unit);
    // A space and the unit's localized long name, plural unless `timeLapsed` is exactly 1.
    static std::string GetTimeUnitLongName(int timeLapsed, TIME_UNIT unit);
    // The span's component in that unit: its seconds, minutes or hours part, or its whole
    // days; 0 for a unit outside SECOND to DAY.
    static int GetTimeLapsed(std::chrono::milliseconds timeSpan, TIME_UNIT unit);
    // The whole span in that unit (total seconds, minutes, hours or days); 0 for a unit
    // outside SECOND to DAY.
    static double GetTotalTimeLapsed(std::chrono::milliseconds timeSpan, TIME_UNIT unit);

    // Whether `unit` is one of SECOND to DAY.
    static bool IsTimeUnit(int unit) { return unit >= SECOND && unit < MAX_TIME_UNIT; }

private:
    static constexpr std::array<int, MAX_TIME_UNIT> _timeUnitDurations{1, 60, 3600, 86400};
    static constexpr std::array<std::string_view, MAX_TIME_UNIT> _timeUnitShortNames{
        "CM_SECOND_SHORT", "CM_MINUTE_SHORT", "CM_HOUR_SHORT", "CM_DAY_SHORT"};
    static constexpr std::array<std::string_view, MAX_TIME_UNIT> _timeUnitLongNameKeys{
        "CM_SECOND", "CM_MINUTE", "CM_HOUR", "CM_DAY"};
};
