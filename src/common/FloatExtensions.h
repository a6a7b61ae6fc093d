#pragma once

#include <string>
#include <string_view>

#include "common/TimeExtensionsUtil.h"

class NumberCulture;

// Single-precision numbers to text (reduced to 7 significant digits before rounding), and
// durations given as float seconds: the largest whole number of seconds not above the value,
// written as IntExtensions writes it.
class FloatExtensions {
public:
    // `value` in the current culture.
    static std::string ToDotSeparated(float value, std::string_view format);
    // `value` with a plain space between thousands.
    static std::string ToSpaceSeparated(float value, std::string_view format);

    // IntExtensions::ToShortReadableTime of the whole seconds.
    static std::string ToShortReadableTime(float value, int maxTimeUnits,
                                           TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                           TimeExtensionsUtil::TIME_UNIT highestTimeUnit);
    // IntExtensions::ToLongReadableTime of the whole seconds.
    static std::string ToLongReadableTime(float value, int maxTimeUnits,
                                          TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                          TimeExtensionsUtil::TIME_UNIT highestTimeUnit);
    // IntExtensions::ToCronometer of the whole seconds.
    static std::string ToCronometer(float value, TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                    TimeExtensionsUtil::TIME_UNIT highestTimeUnit);

private:
    // The largest whole number of seconds not above `value`, held to the int range; 0 for
    // not-a-number.
    static int WholeSeconds(float value);
    // The neutral culture with a space as group separator.
    static const NumberCulture& _nfi();
};
