#pragma once

#include <string>
#include <string_view>

#include "common/NumberCulture.h"

// Writes numbers in the "N" formats of the labels ("N0", "N2", "N3": that many decimals,
// thousands grouped).
//
// Rounding: the exact value of the binary number is first reduced to 15 significant digits
// (7 for single precision), then rounded to the decimals, halves away from zero both times.
// The first step absorbs the binary error of decimal inputs: 1.005 is stored as
// 1.00499999999999989..., reduces to 1.00500000000000 and writes "1.01", as a player typing
// the number expects and as the game's labels have always shown it. Rounding the exact
// binary value alone (as .NET Core 3.0 and later do) would write "1.00" there, and 99.995
// would stay "99.99" instead of reaching "100.00".
//
// A value that rounds to zero carries no sign ("0.00", never "-0.00"); not-a-number and
// infinities write the culture's symbols.
class NumberFormatter {
public:
    // Significant digits a double is reduced to before rounding.
    static constexpr int kDoubleDigits = 15;
    // Significant digits a single-precision value is reduced to before rounding.
    static constexpr int kFloatDigits = 7;

    // Decimals of an "N" format: "N0" gives 0, "N" alone 2; any other format gives 2 (and a
    // warning, once per format).
    static int DecimalsOf(std::string_view format);
    // Appends `value` rounded as above and grouped in the culture's signs.
    static void Append(std::string& text, double value, int significantDigits, int decimals,
                       const NumberCulture& culture);
    // The text of `value` in the "N" format `format`.
    static std::string Format(double value, int significantDigits, std::string_view format,
                              const NumberCulture& culture);
};
