/*
 * Turns locale names from an environment function into a language the caller can serve. Choose
 * collects the wanted names, LANGUAGE entries first and the messages locale last, expands each
 * through Candidates and returns the first language that the availability test accepts. The
 * environment is a parameter, so ProcessEnvironment is only one possible source.
 */
#include "common/DesktopLanguage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Chinese regions written in traditional characters.
constexpr std::array<std::string_view, 3> kTraditionalRegions{"TW", "HK", "MO"};

// Maps only A to Z by hand, so the result does not depend on the C locale as std::tolower's would.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// The dot and at sign in the prefixes catch forms such as "C.UTF-8" without catching a language
// whose code merely starts with C.
bool IsNoLanguage(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("C@");
}

// The locale the C library would use for messages: the first of LC_ALL, LC_MESSAGES, LANG that is set and not
// empty; "C" when none is.
std::string MessagesLocale(const LocalizationSettings::Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); value && !value->empty()) return *value;
    }
    return "C";
}

} // namespace

std::vector<LanguageId> DesktopLanguage::Candidates(std::string_view locale) {
    if (locale.empty() || IsNoLanguage(locale)) return {};
    // language[_region][.codeset][@modifier]; BCP 47 tags write the region after a hyphen.
    const size_t end = locale.find_first_of(".@");
    // Without a codeset or modifier `end` is npos, and substr then keeps the whole name.
    const std::string_view name = locale.substr(0, end);
    const size_t separator = name.find_first_of("_-");
    const std::string language = Lower(name.substr(0, separator));
    std::string region =
        separator == std::string_view::npos ? std::string() : Upper(name.substr(separator + 1));
    // A script subtag ("zh-Hant-TW", "zh_Hant") says more about Chinese than the region does.
    if (language == "zh") {
        // "zh-Hant-TW" leaves "HANT-TW" as the region, so the script is tested as a prefix. An
        // empty region matches nothing and gives plain zh.
        const bool traditional =
            region.starts_with("HANT") ||
            (!region.starts_with("HANS") &&
             std::find(kTraditionalRegions.begin(), kTraditionalRegions.end(),
                       std::string_view(region).substr(0, 2)) != kTraditionalRegions.end());
        if (traditional) return {LanguageId::ZH_TW, LanguageId::ZH};
        return {LanguageId::ZH};
    }
    std::vector<LanguageId> candidates;
    if (!region.empty()) {
        // The regional code goes in before the base one because callers take the first match. A
        // region without a language of its own adds nothing.
        if (auto regional = LanguageFromCode(language + "-" + region); regional != LanguageId::NONE)
            candidates.push_back(regional);
    }
    if (auto base = LanguageFromCode(language); base != LanguageId::NONE) candidates.push_back(base);
    return candidates;
}

LanguageId DesktopLanguage::Choose(const LocalizationSettings::Environment& environment,
                                   const IsAvailable& available) {
    const std::string locale = MessagesLocale(environment);
    if (IsNoLanguage(locale)) return LanguageId::NONE;
    std::vector<std::string> wanted;
    if (auto list = environment("LANGUAGE"); list && !list->empty()) {
        size_t start = 0;
        // An empty entry is skipped: "fr::de" gives "fr" and "de". With a trailing colon `start`
        // equals the size, where find still works and the loop then breaks.
        while (start <= list->size()) {
            const size_t colon = list->find(':', start);
            const size_t stop = colon == std::string::npos ? list->size() : colon;
            if (stop > start) wanted.push_back(list->substr(start, stop - start));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
    }
    wanted.push_back(locale);
    for (const auto& name : wanted) {
        for (LanguageId candidate : Candidates(name)) {
            if (available(candidate)) return candidate;
        }
    }
    return LanguageId::NONE;
}

LocalizationSettings::Environment DesktopLanguage::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // The text is copied at once, since a later change of the environment may invalidate
        // getenv's pointer.
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
}
