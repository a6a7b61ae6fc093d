#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "common/LanguageId.h"
#include "common/LocalizationSettings.h"

// The language the desktop asks for, read from the environment the way gettext reads it:
// LANGUAGE (a list such as "fr:de") first, then LC_ALL, LC_MESSAGES and LANG. As in gettext,
// LANGUAGE counts only while the locale itself is not "C" or "POSIX", which mean no language.
class DesktopLanguage {
public:
    using IsAvailable = std::function<bool(LanguageId)>;

    // The first language the environment asks for that is available; NONE when it asks for
    // none. A regional locale falls back to its base language ("de_AT" gives de).
    static LanguageId Choose(const LocalizationSettings::Environment& environment,
                             const IsAvailable& available);
    // The languages one locale name stands for, best first: "zh_TW.UTF-8" gives zh-TW then
    // zh; "zh_SG" gives zh; "de_AT@euro" gives de; "C" gives none.
    static std::vector<LanguageId> Candidates(std::string_view locale);
    // The process environment.
    static LocalizationSettings::Environment ProcessEnvironment();
};
