/*
 * Builds the signs for writing numbers from ICU's symbols for a locale. A language code passes
 * through LocaleOf to a locale name, and FromLocale copies that locale's symbols into a
 * NumberCulture. Current() keeps one culture and rebuilds it when the localization service reports
 * another code.
 */
#include "common/NumberCulture.h"

#include <array>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <utility>

#include "common/LocalizationService.h"
#include "platform/Log.h"

namespace {

// Each language's specific culture: the country whose conventions its players expect,
// Simplified and Traditional Chinese apart.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLocales{{
    {"en", "en_US"},
    {"zh", "zh_Hans_CN"},
    {"zh-TW", "zh_Hant_TW"},
    {"ru", "ru_RU"},
    {"fr", "fr_FR"},
    {"de", "de_DE"},
    {"es", "es_ES"},
}};
constexpr std::string_view kDefaultLanguage = "en";

// ICU holds its symbols as UTF-16 text; the culture keeps them as UTF-8, so a sign may take
// several bytes.
std::string Symbol(const icu::DecimalFormatSymbols& symbols,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string text;
    symbols.getConstSymbol(which).toUTF8String(text);
    return text;
}

NumberCulture FromLocale(const icu::Locale& locale) {
    NumberCulture culture;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    // U_FAILURE is true for errors only; ICU's warnings, such as falling back to a parent locale's
    // data, pass.
    if (U_FAILURE(status)) {
        // Without ICU's data the defaults (English signs) still write readable numbers.
        Log::Warning("No number symbols for locale ", locale.getName(), ": ", u_errorName(status));
        return culture;
    }
    culture.groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    culture.decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    culture.negativeSign = Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
    culture.nanSymbol = Symbol(symbols, icu::DecimalFormatSymbols::kNaNSymbol);
    culture.infinitySymbol = Symbol(symbols, icu::DecimalFormatSymbols::kInfinitySymbol);
    culture.percentSign = Symbol(symbols, icu::DecimalFormatSymbols::kPercentSymbol);
    culture.localeName = locale.getName();
    return culture;
}

} // namespace

std::string_view NumberCulture::LocaleOf(std::string_view languageCode) {
    for (const auto& [code, locale] : kLocales) {
        if (code == languageCode) return locale;
    }
    return {};
}

NumberCulture NumberCulture::ForLanguage(std::string_view languageCode) {
    std::string_view locale = LocaleOf(languageCode);
    // An unknown code takes the English locale here, so ICU is never asked for an empty name.
    if (locale.empty()) locale = LocaleOf(kDefaultLanguage);
    // icu::Locale takes a C string, and a string_view does not promise a closing zero, hence the
    // copy.
    return FromLocale(icu::Locale(std::string(locale).c_str()));
}

// Built once, on the first call, and independent of the game's language.
const NumberCulture& NumberCulture::SpaceSeparated() {
    static const NumberCulture culture = [] {
        NumberCulture root = FromLocale(icu::Locale::getRoot());
        // assign(1, ' ') rather than = " ": GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
        root.groupSeparator.assign(1, ' ');
        return root;
    }();
    return culture;
}

const NumberCulture& NumberCulture::Current() {
    // Empty at first, matching the English culture below: an empty code, when no language could be
    // read, keeps English without a warning.
    static std::string cultureCode;
    static NumberCulture culture = ForLanguage(kDefaultLanguage);
    const std::string_view code = LocalizationService::Current().CurrentCode();
    // Repeated calls in one language cost only this comparison. After a switch the same object is
    // overwritten, so a reference kept from an earlier call shows the new signs.
    if (code != cultureCode) {
        if (LocaleOf(code).empty())
            Log::Warning("No number culture for language \"", code, "\": numbers are written in English");
        culture = ForLanguage(code);
        // The code is remembered even when it is unknown, so the warning comes once per switch and
        // not at every number.
        cultureCode = code;
    }
    return culture;
}
