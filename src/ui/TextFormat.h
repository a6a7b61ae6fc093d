#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills the "{0}", "{1}" ... places of a translated text. A place may carry a number format
// after a colon, as translators write it: "{0:0.00}" (exactly two decimals), "{0:0.##}" (up to
// two, trailing zeros dropped), "{0:N2}" / "{0:F1}" (fixed decimals), "{0:0%}" (the value times
// 100 with the current culture's percent sign, so 0.2 reads "20%"); text arguments ignore it.
// A place without an argument is left as it stands, so a broken translation shows, never crashes.
class TextFormat {
public:
    // One argument: a text, or a number that the place's format writes.
    struct Arg {
        Arg(std::string value) : text(std::move(value)) {}
        Arg(const char* value) : text(value) {}
        Arg(double value) : number(value), isNumber(true) {}
        Arg(float value) : number(value), isNumber(true) {}
        // A whole number reads as its digits in a bare place, and as a number in a place with a format.
        Arg(int value) : text(std::to_string(value)), number(value), isWhole(true) {}
        std::string text;
        double number = 0.0;
        bool isNumber = false;
        bool isWhole = false;
    };

    static std::string Format(std::string_view pattern, std::initializer_list<Arg> args);
    // `value` with `decimals` decimals; with `trimZeros` the trailing zeros (and a bare point) go.
    static std::string Decimals(double value, int decimals, bool trimZeros = false);
};
