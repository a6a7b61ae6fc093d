/*
 * Formats floats and float durations by delegation. Numbers go to NumberFormatter with the float
 * digits argument; durations first pass through WholeSeconds and then go to the IntExtensions
 * method of the same name. The duration methods therefore share one treatment of fractions and
 * out-of-range values, while unit limits and order are left to IntExtensions.
 */
#include "common/FloatExtensions.h"

#include <cmath>
#include <limits>

#include "common/IntExtensions.h"
#include "common/NumberCulture.h"
#include "common/NumberFormatter.h"

std::string FloatExtensions::ToDotSeparated(float value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kFloatDigits, format, NumberCulture::Current());
}

std::string FloatExtensions::ToSpaceSeparated(float value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kFloatDigits, format, _nfi());
}

std::string FloatExtensions::ToShortReadableTime(float value, int maxTimeUnits,
                                                 TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                                 TimeExtensionsUtil::TIME_UNIT highestTimeUnit) {
    return IntExtensions::ToShortReadableTime(WholeSeconds(value), maxTimeUnits, lowestTimeUnit,
                                              highestTimeUnit);
}

std::string FloatExtensions::ToLongReadableTime(float value, int maxTimeUnits,
                                                TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                                TimeExtensionsUtil::TIME_UNIT highestTimeUnit) {
    return IntExtensions::ToLongReadableTime(WholeSeconds(value), maxTimeUnits, lowestTimeUnit,
                                             highestTimeUnit);
}

std::string FloatExtensions::ToCronometer(float value, TimeExtensionsUtil::TIME_UNIT lowestTimeUnit,
                                          TimeExtensionsUtil::TIME_UNIT highestTimeUnit) {
    return IntExtensions::ToCronometer(WholeSeconds(value), lowestTimeUnit, highestTimeUnit);
}

int FloatExtensions::WholeSeconds(float value) {
    // A float out of the int range (or not a number) has no int floor; converting it would
    // be undefined.
    if (std::isnan(value)) return 0;
    // Floor differs from a plain cast below zero: -0.5 gives -1, not 0, while 59.9 gives 59. The
    // work is done in double because it holds both int limits exactly, whereas the largest int as
    // a float would round up to 2147483648.
    const double floor = std::floor(static_cast<double>(value));
    // These two comparisons also catch the infinities, so the final cast only sees values that an
    // int can hold.
    if (floor <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (floor >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(floor);
}

const NumberCulture& FloatExtensions::_nfi() {
    return NumberCulture::SpaceSeparated();
}
