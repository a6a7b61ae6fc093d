#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/TimeExtensionsUtil.h"

class NumberCulture;

// Whole numbers to text, and durations in whole seconds to texts of counts and unit names.
//
// A duration is split from the highest unit down to the lowest; each count is truncated,
// never rounded up ("59M" for 3599 seconds down to minutes). A negative `maxTimeUnits`
// writes every unit; otherwise only that many units that were written are counted. Units
// outside SECOND to DAY are taken as the nearest of them.
class IntExtensions {
public:
    // Writes one unit's count into `buffer`; answers whether it wrote anything.
    using OnProcessTimeUnit =
        std::function<bool(std::string& buffer, int count, TimeExtensionsUtil::TIME_UNIT unit)>;

    // `value` in the current culture ("N0" gives "12,345" in English).
    static std::string ToDotSeparated(int value, std::string_view format);
    // `value` with a plain space between thousands.
    static std::string ToSpaceSeparated(int value, std::string_view format);

    // "1H 2M 5S": each count followed by the short name, zero units skipped; "0S" for nothing.
    static std::string ToShortReadableTime(int value, int maxTimeUnits,
                                           TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                           TimeExtensionsUtil::TIME_UNIT highestTimeUnit);
    // "1 hour 2 minutes": each count, a space and the singular or plural long name.
    static std::string ToLongReadableTime(int value, int maxTimeUnits,
                                          TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                          TimeExtensionsUtil::TIME_UNIT highestTimeUnit);
    // "1:02:05": the first unit without leading zeros, every later one as two digits.
    static std::string ToCronometer(int value, TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                    TimeExtensionsUtil::TIME_UNIT highestTimeUnit);
    // Splits `value` seconds into units from the highest to the lowest and lets `callback`
    // write each; empty when the highest unit is below the lowest.
    static std::string ProcessTime(int value, int maxTimeUnits, TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                   TimeExtensionsUtil::TIME_UNIT highestTimeUnit,
                                   const OnProcessTimeUnit& callback);

    // (value - min) / (max - min) in single precision, clamped to 0..1; 0 when all three are
    // equal (a range of no width).
    static float Normalize(int value, int min, int max);

private:
    // The neutral culture with a space as group separator.
    static const NumberCulture& _nfi();
};
