/*
 * Converts between languages and their code texts by scanning one table in either direction, so
 * both functions agree on each pair. Matching is exact, case included: "zh-TW" gives ZH_TW, while
 * "zh-tw" gives NONE.
 */
#include "common/LanguageId.h"

namespace {

struct NamedLanguage {
    LanguageId language;
    std::string_view code;
};

constexpr std::array<NamedLanguage, 7> kCodes{{
    {LanguageId::EN, "en"},
    {LanguageId::ZH, "zh"},
    {LanguageId::ZH_TW, "zh-TW"},
    {LanguageId::RU, "ru"},
    {LanguageId::FR, "fr"},
    {LanguageId::DE, "de"},
    {LanguageId::ES, "es"},
}};

} // namespace

std::string_view LanguageCode(LanguageId language) {
    for (const auto& entry : kCodes) {
        if (entry.language == language) return entry.code;
    }
    return {};
}

LanguageId LanguageFromCode(std::string_view code) {
    for (const auto& entry : kCodes) {
        if (entry.code == code) return entry.language;
    }
    return LanguageId::NONE;
}
