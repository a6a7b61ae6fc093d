/*
 * Both methods pass the double to NumberFormatter with the same digits argument and differ only in
 * the culture, which is asked for again on each call instead of being kept here.
 */
#include "common/DoubleExtensions.h"

#include "common/NumberCulture.h"
#include "common/NumberFormatter.h"

std::string DoubleExtensions::ToDotSeparated(double value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kDoubleDigits, format, _ci());
}

std::string DoubleExtensions::ToSpaceSeparated(double value, std::string_view format) {
    return NumberFormatter::Format(value, NumberFormatter::kDoubleDigits, format, _nfi());
}

const NumberCulture& DoubleExtensions::_ci() {
    return NumberCulture::Current();
}

const NumberCulture& DoubleExtensions::_nfi() {
    return NumberCulture::SpaceSeparated();
}
