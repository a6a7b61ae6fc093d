/*
 * Writes large doubles as a short number plus a unit text. ProcessUnit scales the value and picks
 * the unit; the variants pass it a lambda that writes the number through WriteNumber and, where a
 * unit text is wanted, sets unitStr from one of the two name tables. The lambda is not called for
 * A_LOT, so unitStr has to be cleared beforehand or it would keep the caller's old text beside the
 * "L".
 */
#include "common/ExtensionsUtil.h"

#include <cmath>

#include "common/DoubleExtensions.h"
#include "common/FloatExtensions.h"
#include "common/LocalizedText.h"

namespace {

constexpr double kOneMillion = 1000000.0;
constexpr double kUnitStep = 1000.0;
// Below this a number keeps two decimals even without a unit.
constexpr double kSmallNumber = 100.0;
// A scaled number shows two decimals only when its fraction is above this.
constexpr double kVisibleFraction = 0.01;
constexpr const char* kALotText = "L";
constexpr const char* kPerSecond = "/sec";
constexpr const char* kPerMinute = "/min";
constexpr const char* kPlural = "S";
constexpr const char* kUnitSheet = "COMMON";

// Guards the table lookups: NONE is -1 and MAX_UNIT is the table size, so neither may be used as
// an index.
bool IsValidUnit(ExtensionsUtil::UNIT unit) {
    return unit >= 0 && unit < ExtensionsUtil::MAX_UNIT;
}

// The number part of a variant: "N2" or "N0" below one million as `small` says, `inUnit`
// for a scaled value.
void WriteNumber(std::string& buffer, double value, ExtensionsUtil::UNIT unit, const char* small,
                 const char* inUnit) {
    // Only a scaled value goes through float. ProcessUnit keeps it below kUnitThreshold, so the
    // cast cannot overflow.
    if (unit == ExtensionsUtil::NONE)
        buffer += DoubleExtensions::ToDotSeparated(value, small);
    else
        buffer += FloatExtensions::ToDotSeparated(static_cast<float>(value), inUnit);
}

// The value is compared before rounding. Not-a-number fails the comparison and takes "N0".
const char* TwoDecimalsUnder100(double value) {
    return value < kSmallNumber ? "N2" : "N0";
}

} // namespace

// Indexed by UNIT, so the order must follow the enum. Case carries meaning: "q" is QUADRILLION and
// "Q" is QUINTILLION, so a label that changes case would change the amount shown.
const std::array<std::string_view, ExtensionsUtil::MAX_UNIT> ExtensionsUtil::_unitShortNames{
    "M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "N",  "d",  "U",  "D",  "Td", "qd",
    "Qd", "sd", "Sd", "Od", "Nd", "V",  "Uv", "Dv", "Tv", "qv", "Qv", "sv", "Sv", "Ov",
    "Nv", "Tg", "Ut", "Dt", "Tt", "qt", "Qt", "st", "St", "Ot", "Nt", "L",
};

// Singular keys in UNIT order; GetUnitLongName appends "S" for the plural, so a new key needs both
// forms in the sheet. ProcessUnit returns before naming A_LOT, which leaves the last key to direct
// calls of GetUnitLongName.
const std::array<std::string_view, ExtensionsUtil::MAX_UNIT> ExtensionsUtil::_unitLongNameKeys{
    "CM_MILLION",
    "CM_BILLION",
    "CM_TRILLION",
    "CM_QUADRILLION",
    "CM_QUINTILLION",
    "CM_SEXTILLION",
    "CM_SEPTILLION",
    "CM_OCTILLION",
    "CM_NONILLION",
    "CM_DECILLION",
    "CM_UNDECILLION",
    "CM_DUODECILLION",
    "CM_TREDECILLION",
    "CM_QUATTORDECILLION",
    "CM_QUINDECILLION",
    "CM_SEXDECILLION",
    "CM_SEPTENDECILLION",
    "CM_OCTODECILLION",
    "CM_NOVEMDECILLION",
    "CM_VIGINTILLION",
    "CM_UNVIGINTILLION",
    "CM_DUOVIGINTILLION",
    "CM_TRESVIGINTILLION",
    "CM_QUATTUORVIGINTILLION",
    "CM_QUINQUAVIGINTILLION",
    "CM_SESVIGINTILLION",
    "CM_SEPTEMVIGINTILLION",
    "CM_OCTOVIGINTILLION",
    "CM_NOVEMVIGINTILLION",
    "CM_TRIGINTILLION",
    "CM_UNTRIGINTILLION",
    "CM_DUOTRIGINTILLION",
    "CM_TRESTRIGINTILLION",
    "CM_QUATTUORTRIGINTILLION",
    "CM_QUINQUATRIGINTILLION",
    "CM_SESTRIGINTILLION",
    "CM_SEPTENTRIGINTILLION",
    "CM_OCTOTRIGINTILLION",
    "CM_NOVENTRIGINTILLION",
    "CM_A_LOT",
};

std::string ExtensionsUtil::ProcessUnit(double value, const OnProcessUnit& callback) {
    std::string buffer;
    buffer.reserve(8);
    // Not-a-number compares below nothing; scaled it would climb every unit and read "a lot".
    if (value < kOneMillion || std::isnan(value)) {
        // Negative values end here whatever their size, since they are below one million:
        // -5,000,000 is passed on unscaled with NONE.
        callback(buffer, value, NONE);
        return buffer;
    }
    // For example, 1,234,567,890 becomes 1234.56789 MILLION, which is not below the threshold, so
    // one more step makes it 1.23456789 BILLION. The threshold lies just under 1000, so a quotient
    // that rounding left a hair short of 1000 still moves up to 1 of the next unit.
    double scaled = value / kOneMillion;
    int unit = MILLION;
    // Each step divides the running value, so the rounding of every division carries on.
    while (!(scaled < kUnitThreshold) && unit < A_LOT) {
        scaled /= kUnitStep;
        ++unit;
    }
    // A finite value gets here from about 1e123 on. Infinity does too, because dividing never
    // brings it under the threshold; the unit bound is what ends the loop for it.
    if (unit == A_LOT) return kALotText;
    callback(buffer, scaled, static_cast<UNIT>(unit));
    return buffer;
}

std::string ExtensionsUtil::ToShortUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        if (unit == NONE) {
            WriteNumber(buffer, scaled, unit, TwoDecimalsUnder100(scaled), "N0");
            return;
        }
        // 1,250,000 scales to 1.25 and is written with "N2"; 1,005,000 scales to 1.005, whose
        // fraction is too small, so "N0" writes a bare 1 without empty decimals.
        const double fraction = scaled - std::trunc(scaled);
        WriteNumber(buffer, scaled, unit, "N0", fraction > kVisibleFraction ? "N2" : "N0");
        unitStr = GetUnitShortName(scaled, unit);
    });
}

std::string ExtensionsUtil::ToShortNoDecimalsUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        WriteNumber(buffer, scaled, unit, "N0", "N0");
        if (unit != NONE) unitStr = GetUnitShortName(scaled, unit);
    });
}

// The HUD's name for the same writing: whole numbers everywhere.
std::string ExtensionsUtil::ToShortNeverDecimalsInUnit(double value, std::string& unitStr) {
    return ToShortNoDecimalsUnit(value, unitStr);
}

std::string ExtensionsUtil::ToShortNoDecimalsInUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        // The decimals go the other way round from what the size suggests: 12.34 keeps both of
        // them, while 12,340,000 is written as 12 with the unit "M".
        WriteNumber(buffer, scaled, unit, TwoDecimalsUnder100(scaled), "N0");
        if (unit != NONE) unitStr = GetUnitShortName(scaled, unit);
    });
}

std::string ExtensionsUtil::ToLongUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        // With three decimals 1,234,567 reads "1.235" in English, next to the plural long name.
        WriteNumber(buffer, scaled, unit, TwoDecimalsUnder100(scaled), "N3");
        if (unit != NONE) unitStr = GetUnitLongName(scaled, unit);
    });
}

std::string ExtensionsUtil::ToLongNoDecimalsUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        WriteNumber(buffer, scaled, unit, "N0", "N0");
        if (unit != NONE) unitStr = GetUnitLongName(scaled, unit);
    });
}

std::string ExtensionsUtil::ToPerSecondUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        WriteNumber(buffer, scaled, unit, TwoDecimalsUnder100(scaled), "N3");
        // The suffix is set for unscaled values as well: 50 gives "/sec" and 2,000,000 gives
        // "M/sec". Past the last unit the lambda does not run, so "L" comes without a suffix.
        unitStr = (unit == NONE ? std::string() : GetUnitShortName(scaled, unit)) + kPerSecond;
    });
}

std::string ExtensionsUtil::ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr) {
    unitStr.clear();
    return ProcessUnit(value, [&unitStr](std::string& buffer, double scaled, UNIT unit) {
        WriteNumber(buffer, scaled, unit, "N0", "N0");
        unitStr = (unit == NONE ? std::string() : GetUnitShortName(scaled, unit)) + kPerMinute;
    });
}

std::string ExtensionsUtil::ToNoDecimalsNoUnit(double value) {
    // The scale is lost to the caller, as 5 and 5,000,000 both read "5"; only "L" still shows.
    return ProcessUnit(value, [](std::string& buffer, double scaled, UNIT unit) {
        WriteNumber(buffer, scaled, unit, "N0", "N0");
    });
}

std::string ExtensionsUtil::ToShortUnitWithUnits(double value) {
    std::string unitStr;
    // Appending works in every case: unitStr is empty below one million, and also past the last
    // unit, where the text is already "L".
    std::string text = ToShortUnit(value, unitStr);
    text += unitStr;
    return text;
}

std::string ExtensionsUtil::GetUnitShortName(double, UNIT unit) {
    return IsValidUnit(unit) ? std::string(_unitShortNames[unit]) : std::string();
}

std::string ExtensionsUtil::GetUnitLongName(double unitValue, UNIT unit) {
    if (!IsValidUnit(unit)) return {};
    std::string key(_unitLongNameKeys[unit]);
    // The unrounded value decides, not the text shown: 1,000,000 is singular, while 1,000,100
    // scales to 1.0001 and takes the plural even where the number is written as 1.
    if (unitValue != 1.0) key += kPlural;
    return LocalizedText(key, kUnitSheet);
}
