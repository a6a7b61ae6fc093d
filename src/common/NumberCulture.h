#pragma once

#include <string>
#include <string_view>

// The signs a culture writes numbers with, read from ICU's locale data: the group separator
// between thousands, the decimal separator, the negative sign and the texts of not-a-number
// and infinity. French and Russian group with no-break spaces (U+202F, U+00A0), kept as ICU
// gives them: the fonts draw them.
//
// The current culture is the culture of the game's current language (the localization
// service's), below and above one million alike, so a label never mixes two cultures'
// separators; it follows every language switch.
class NumberCulture {
public:
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";
    std::string nanSymbol = "NaN";
    std::string infinitySymbol = "\u221E";
    // The sign a percent format writes after (or before) the hundredfold value.
    std::string percentSign = "%";
    // ICU locale the signs come from, such as "fr_FR".
    std::string localeName = "en_US";

    // The culture of a game language code ("en", "zh", "zh-TW", "ru", "fr", "de", "es");
    // an unknown code gives English.
    static NumberCulture ForLanguage(std::string_view languageCode);
    // ICU's locale for a game language code, such as "fr_FR" for "fr"; empty when unknown.
    static std::string_view LocaleOf(std::string_view languageCode);
    // The language-neutral culture (ICU's root locale) with a plain space between thousands.
    static const NumberCulture& SpaceSeparated();

    // The culture of the current language; read again from ICU after a language switch.
    static const NumberCulture& Current();
};
