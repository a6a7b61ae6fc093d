#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The big-number formatter of money, prices and rates. Values below one million are written
// in full with grouped thousands; from one million on the value is scaled down by powers of
// one thousand and followed by a unit: "M", "B", "T", ... up to "L" ("a lot"), past which
// nothing grows.
//
// The unit variants return the number text and hand the unit text back through `unitStr`
// (emptied first), so that a label can style the two apart. The number below one million
// is the double in the language culture (DoubleExtensions); a scaled number is converted to
// single precision first (FloatExtensions). Short unit names are never translated; long
// names come from the "COMMON" sheet.
class ExtensionsUtil {
public:
    // A unit of scale: unit k (0 to 38) stands for 10^(6+3k); NONE is a value below one
    // million; A_LOT is everything past NOVENTRIGINTILLION.
    enum UNIT : std::int32_t {
        NONE = -1,
        MILLION = 0,
        BILLION = 1,
        TRILLION = 2,
        QUADRILLION = 3,
        QUINTILLION = 4,
        SEXTILLION = 5,
        SEPTILLION = 6,
        OCTILLION = 7,
        NONILLION = 8,
        DECILLION = 9,
        UNDECILLION = 10,
        DUODECILLION = 11,
        TREDECILLION = 12,
        QUATTORDECILLION = 13,
        QUINDECILLION = 14,
        SEXDECILLION = 15,
        SEPTENDECILLION = 16,
        OCTODECILLION = 17,
        NOVEMDECILLION = 18,
        VIGINTILLION = 19,
        UNVIGINTILLION = 20,
        DUOVIGINTILLION = 21,
        TRESVIGINTILLION = 22,
        QUATTUORVIGINTILLION = 23,
        QUINQUAVIGINTILLION = 24,
        SESVIGINTILLION = 25,
        SEPTEMVIGINTILLION = 26,
        OCTOVIGINTILLION = 27,
        NOVEMVIGINTILLION = 28,
        TRIGINTILLION = 29,
        UNTRIGINTILLION = 30,
        DUOTRIGINTILLION = 31,
        TRESTRIGINTILLION = 32,
        QUATTUORTRIGINTILLION = 33,
        QUINQUATRIGINTILLION = 34,
        SESTRIGINTILLION = 35,
        SEPTENTRIGINTILLION = 36,
        OCTOTRIGINTILLION = 37,
        NOVENTRIGINTILLION = 38,
        A_LOT = 39,
        MAX_UNIT = 40,
    };

    // Writes the number part of a value already scaled to `unit` into `buffer`.
    using OnProcessUnit = std::function<void(std::string& buffer, double value, UNIT unit)>;

    // Two decimals under 100 and for a scaled value with a fraction above 0.01; short name.
    static std::string ToShortUnit(double value, std::string& unitStr);
    // No decimals anywhere; short name.
    static std::string ToShortNoDecimalsUnit(double value, std::string& unitStr);
    // No decimals anywhere; short name.
    static std::string ToShortNeverDecimalsInUnit(double value, std::string& unitStr);
    // Two decimals under 100, none in a unit; short name.
    static std::string ToShortNoDecimalsInUnit(double value, std::string& unitStr);
    // Two decimals under 100, three in a unit; the localized long name.
    static std::string ToLongUnit(double value, std::string& unitStr);
    // No decimals anywhere; the localized long name.
    static std::string ToLongNoDecimalsUnit(double value, std::string& unitStr);
    // Two decimals under 100, three in a unit; short name followed by "/sec".
    static std::string ToPerSecondUnit(double value, std::string& unitStr);
    // No decimals anywhere; short name followed by "/min".
    static std::string ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr);
    // The scaled number without decimals and without its unit.
    static std::string ToNoDecimalsNoUnit(double value);
    // ToShortUnit's number with its unit appended, no space between: "1.23M".
    static std::string ToShortUnitWithUnits(double value);

    // The unit's short name ("M", "q", "Td"); `unitValue` is not used.
    static std::string GetUnitShortName(double unitValue, UNIT unit);
    // The unit's localized long name, plural unless `unitValue` is exactly 1.
    static std::string GetUnitLongName(double unitValue, UNIT unit);

    // Scales `value` to its unit and lets `callback` write the number; "L" past the last
    // unit, without calling it. Not-a-number is written as it is, below any unit.
    static std::string ProcessUnit(double value, const OnProcessUnit& callback);

    // A scaled value from this one up moves to the next unit.
    static constexpr double kUnitThreshold = 999.99999999;

private:
    static const std::array<std::string_view, MAX_UNIT> _unitShortNames;
    static const std::array<std::string_view, MAX_UNIT> _unitLongNameKeys;
};
