#pragma once

#include <string>
#include <string_view>

class NumberCulture;

// Doubles to text: in the language culture, or in the language-neutral culture with a space
// between thousands. Formats are "N0", "N2", "N3" (NumberFormatter).
class DoubleExtensions {
public:
    // `value` in the language culture: "12,345.68" in English, "12.345,68" in German.
    static std::string ToDotSeparated(double value, std::string_view format);
    // `value` with a plain space between thousands and a point before the decimals.
    static std::string ToSpaceSeparated(double value, std::string_view format);

private:
    // The language culture: the culture of the game's current language.
    static const NumberCulture& _ci();
    // The neutral culture with a space as group separator.
    static const NumberCulture& _nfi();
};
