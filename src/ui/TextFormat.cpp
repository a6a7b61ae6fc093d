/*
 * Fills numbered placeholders in a pattern and writes numbers by .NET-style formats with the
 * current culture's signs. Format finds each "{index:format}" and sends numeric arguments to
 * WriteNumber, which passes percent formats to WritePercent and simple ones to Decimals. Digits
 * are first written with a '.', which is changed to the culture's separator only at the end,
 * because the trimming steps look for that '.'.
 */
#include "ui/TextFormat.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/NumberCulture.h"

namespace {

// Declared ahead because the two functions call each other. WritePercent passes on only the part
// between the first and last of "0#.,", so an ordinary format such as "0.#%" comes back without
// its '%'.
std::string WriteNumber(double value, std::string_view format);

// A percent format ("0%", "0.#%"): the hundredfold value in the number part, and the culture's
// percent sign where the format has its '%', before or after the number.
std::string WritePercent(double value, std::string_view format) {
    // The format is cut in three: text before the number, the number part, and text after it. For
    // "0.#%" the number part is "0.#" and the rest is "%", so 0.125 is written as 12.5 followed by
    // the percent sign.
    const size_t first = format.find_first_of("0#.,");
    const size_t last = format.find_last_of("0#.,");
    const std::string_view digits =
        first == std::string_view::npos ? std::string_view{} : format.substr(first, last - first + 1);
    const std::string_view before = format.substr(0, first == std::string_view::npos ? format.size() : first);
    const std::string_view after =
        last == std::string_view::npos ? std::string_view{} : format.substr(last + 1);
    const std::string& sign = NumberCulture::Current().percentSign;
    const auto literal = [&sign](std::string_view text) {
        std::string written;
        for (char c : text)
            written += c == '%' ? sign : std::string(1, c);
        return written;
    };
    // A format with no number part, such as a bare "%", counts wholly as leading text, and the
    // number is written with "0": 0.5 gives the sign and then 50.
    return literal(before) + WriteNumber(value * 100.0, digits.empty() ? std::string_view("0") : digits) +
           literal(after);
}

// A number written by a .NET-style custom or standard format.
std::string WriteNumber(double value, std::string_view format) {
    // No format means up to seven decimals without trailing zeros: 2.5 stays 2.5 and 3 is written
    // as 3.
    if (format.empty()) return TextFormat::Decimals(value, 7, true);
    if (format.find('%') != std::string_view::npos) return WritePercent(value, format);
    // The digits after the letter are the number of decimals, so "F2" writes 2.5 as 2.50. A lone
    // letter does not match and falls through to the whole-number case below.
    if ((format[0] == 'N' || format[0] == 'F' || format[0] == 'n' || format[0] == 'f') && format.size() > 1) {
        return TextFormat::Decimals(value, std::atoi(std::string(format.substr(1)).c_str()));
    }
    const size_t point = format.find('.');
    if (point == std::string_view::npos) return TextFormat::Decimals(value, 0);
    const std::string_view decimals = format.substr(point + 1);
    // Each '0' after the point is a place that must be shown, and each '#' one that is shown only
    // if needed. For "0.0#" that is one of each: 2.5 is printed as 2.50 and loses one zero, while
    // 2 becomes 2.00 and stops at 2.0.
    int required = 0;
    int optional = 0;
    for (char c : decimals) {
        if (c == '0') ++required;
        if (c == '#') ++optional;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", required + optional, value);
    std::string text = buffer;
    // Optional places drop their trailing zeros, down to the required ones.
    int dropped = 0;
    while (dropped < optional && !text.empty() && text.back() == '0') {
        text.pop_back();
        ++dropped;
    }
    // With optional places only, all of them may go: 3 under "0.##" shrinks from 3.00 to "3.", and
    // the point left over must go too.
    if (!text.empty() && text.back() == '.') text.pop_back();
    const size_t sign = text.find('.');
    if (sign != std::string::npos) text.replace(sign, 1, NumberCulture::Current().decimalSeparator);
    return text;
}

} // namespace

std::string TextFormat::Decimals(double value, int decimals, bool trimZeros) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string text = buffer;
    // The check for a point protects whole numbers: without it 100 would be trimmed to 1. It also
    // guarantees that the loop stops, at the point if not earlier.
    if (trimZeros && text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // The decimal sign of the player's language ("2,5" in Russian).
    const size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, NumberCulture::Current().decimalSeparator);
    return text;
}

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<Arg> args) {
    const std::vector<Arg> list(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '{') {
            const size_t close = pattern.find('}', i);
            // A brace that is never closed is no placeholder and is copied as ordinary text.
            if (close != std::string_view::npos) {
                const std::string_view inside = pattern.substr(i + 1, close - i - 1);
                const size_t colon = inside.find(':');
                const std::string_view indexText = inside.substr(0, colon);
                bool digits = !indexText.empty();
                for (char d : indexText)
                    digits = digits && d >= '0' && d <= '9';
                const size_t index =
                    digits ? static_cast<size_t>(std::atoi(std::string(indexText).c_str())) : 0;
                // An index that is not a plain number, or lies past the last argument, leaves the
                // placeholder visible: with two arguments "{5}" is written as it stands. Only the
                // brace is copied at this point, and the scan goes on with the next character.
                if (digits && index < list.size()) {
                    const Arg& arg = list[index];
                    const std::string_view format =
                        colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
                    // A whole number without a format uses its ready-made text; with one, as in
                    // "{0:0.0}", it is formatted like any other number, so 7 becomes 7.0. A format
                    // on a text argument is ignored.
                    const bool numeric = arg.isNumber || (arg.isWhole && !format.empty());
                    out += numeric ? WriteNumber(arg.number, format) : arg.text;
                    // Jumps past the closing brace, so the inserted text is not searched for
                    // placeholders itself.
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}
