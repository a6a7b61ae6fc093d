#include "common/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "platform/Log.h"

namespace {

constexpr int kDefaultDecimals = 2;
// Labels never ask for more; a longer format is cut here so the text stays bounded.
constexpr int kMostDecimals = 30;
// The exact expansion of any double has at most 767 significant digits.
constexpr int kMostExactDigits = 770;

// The decimal digits of a number: digits[0] stands at 10^exponent, each next one a place lower.
struct Digits {
    std::array<char, kMostExactDigits + 2> digits{};
    int count = 0;
    int exponent = 0;
};

// Significant digits that hold the exact value of `magnitude` (finite, above zero), or a
// few more: a double m·2^e with e < 0 ends -e places after the point.
int ExactDigitCount(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int lowestBit = binaryExponent - 53 + std::countr_zero(mantissa);
    const int integerDigits = std::max(0, static_cast<int>(std::floor(std::log10(magnitude)))) + 1;
    return std::min(kMostExactDigits, integerDigits + std::max(0, -lowestBit) + 1);
}

// The exact decimal digits of `magnitude` (finite, above zero).
Digits ExactDigits(double magnitude) {
    std::array<char, kMostExactDigits + 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, ExactDigitCount(magnitude) - 1);
    Digits result;
    const char* at = text.data();
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') result.digits[result.count++] = *at;
    }
    // The exponent reads "e+05" or "e-05"; from_chars takes no plus sign.
    const char* exponent = at + 1;
    if (exponent < written.ptr && *exponent == '+') ++exponent;
    std::from_chars(exponent, written.ptr, result.exponent);
    // Trailing zeros carry nothing.
    while (result.count > 1 && result.digits[result.count - 1] == '0')
        --result.count;
    return result;
}

// Keeps the first `keep` digits, rounding the dropped ones half away from zero. With
// `keep` zero the first digit alone decides between zero and one unit of the place above it;
// below zero the number is far under half that unit and becomes zero.
void RoundTo(Digits& number, int keep) {
    if (keep >= number.count) return;
    if (keep < 0) {
        number.count = 1;
        number.digits[0] = '0';
        return;
    }
    const bool up = number.digits[keep] >= '5';
    number.count = keep;
    if (!up) {
        if (number.count == 0) {
            number.digits[0] = '0';
            number.count = 1;
        }
        return;
    }
    int at = keep - 1;
    while (at >= 0 && number.digits[at] == '9') {
        number.digits[at] = '0';
        --at;
    }
    if (at >= 0) {
        ++number.digits[at];
        return;
    }
    // Every kept digit was a nine (or none was kept): the number gains a leading one.
    std::fill(number.digits.begin(), number.digits.begin() + number.count, '0');
    number.digits[0] = '1';
    number.count = std::max(1, number.count);
    ++number.exponent;
}

// The digit at 10^place, zero outside the kept digits.
char DigitAt(const Digits& number, int place) {
    const int index = number.exponent - place;
    return index >= 0 && index < number.count ? number.digits[index] : '0';
}

bool IsZero(const Digits& number) {
    return std::all_of(number.digits.begin(), number.digits.begin() + number.count,
                       [](char digit) { return digit == '0'; });
}

} // namespace

int NumberFormatter::DecimalsOf(std::string_view format) {
    if (!format.empty() && (format[0] == 'N' || format[0] == 'n')) {
        if (format.size() == 1) return kDefaultDecimals;
        int decimals = 0;
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
        if (error == std::errc() && end == format.data() + format.size() && decimals >= 0)
            return std::min(decimals, kMostDecimals);
    }
    // Labels refresh every frame: one warning per format is enough.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(format)).second)
        Log::Warning("Unknown number format \"", format, "\": written as N2");
    return kDefaultDecimals;
}

void NumberFormatter::Append(std::string& text, double value, int significantDigits, int decimals,
                             const NumberCulture& culture) {
    if (std::isnan(value)) {
        text += culture.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        if (value < 0) text += culture.negativeSign;
        text += culture.infinitySymbol;
        return;
    }
    decimals = std::clamp(decimals, 0, kMostDecimals);
    Digits number;
    if (value == 0.0) {
        number.digits[0] = '0';
        number.count = 1;
    } else {
        number = ExactDigits(std::abs(value));
        RoundTo(number, significantDigits);
        RoundTo(number, number.exponent + 1 + decimals);
    }
    if (value < 0 && !IsZero(number)) text += culture.negativeSign;
    const int highestPlace = std::max(0, number.exponent);
    for (int place = highestPlace; place >= 0; --place) {
        text += DigitAt(number, place);
        if (place > 0 && place % 3 == 0) text += culture.groupSeparator;
    }
    if (decimals == 0) return;
    text += culture.decimalSeparator;
    for (int place = -1; place >= -decimals; --place)
        text += DigitAt(number, place);
}

std::string NumberFormatter::Format(double value, int significantDigits, std::string_view format,
                                    const NumberCulture& culture) {
    std::string text;
    Append(text, value, significantDigits, DecimalsOf(format), culture);
    return text;
}
