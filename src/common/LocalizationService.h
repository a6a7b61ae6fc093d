#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "common/LanguageId.h"
#include "common/LocalizationSettings.h"
#include "common/TranslationTable.h"

// Every text the player reads, looked up by key and sheet in the current language. One
// service lives with each engine (Current()); it picks its language before its first use:
// the language given for this run (--lang), else the player's last choice from the
// preference store, else the desktop's language, else English. A language is available
// when its translation file reads and has the default sheet; a damaged or missing file is
// logged and never chosen, so the game falls back to English.
//
// SetLanguage stores the choice and then tells every LanguageChangeListener.
class LocalizationService {
public:
    // Texts shown for a key the current language lacks: "#!#" + key + "#!#".
    static constexpr std::string_view kMissingMark = "#!#";

    // A service that picks its language on first use.
    explicit LocalizationService(LocalizationSettings settings = {});

    // The running engine's service; without an engine, a fixed English one that never
    // switches (for code that formats texts outside a game).
    static LocalizationService& Current();
    // Starts over with other settings (tests: another folder or environment); the language
    // is chosen again on the next use.
    void Configure(LocalizationSettings settings);

    // The text of `key` in `sheet` for the current language. An empty key gives an empty
    // text; a key missing from the sheet gives "#!#" + key + "#!#"; a sheet the language
    // lacks gives an empty text and an error log naming it (once per sheet).
    std::string LocalizedText(std::string_view key, std::string_view sheet);
    // The same in the default sheet.
    std::string LocalizedText(std::string_view key);

    // Makes `code` current, stores its code text as the player's choice, and tells every
    // listener; false (and nothing changes) when the language is not available.
    bool SetLanguage(LanguageId code);
    // True when the language's translation file reads and has the default sheet.
    bool IsAvailable(LanguageId code);

    // The current language; NONE only when not even the default language can be read.
    LanguageId CurrentLanguage();
    // The current language's code text ("en", "zh-TW"), the culture that number and date
    // formatters follow.
    std::string_view CurrentCode();
    // The sheet of LocalizedText(key): the first of the settings' sheets, "UI".
    const std::string& DefaultSheet() const { return _settings.sheets.front(); }
    // The settings in use.
    const LocalizationSettings& settings() const { return _settings; }

private:
    // Picks the start-up language on first use.
    void EnsureStarted();
    LanguageId StartUpLanguage();
    // The table of a language, read on first need; nullptr when it is not available.
    const TranslationTable* TableOf(LanguageId code);
    void NotifyListeners(LanguageId code) const;

    LocalizationSettings _settings;
    bool _started = false;
    // Without an engine: English only, no store, no listeners.
    bool _detached = false;
    LanguageId _current = LanguageId::NONE;
    const TranslationTable* _table = nullptr;
    // Each language's table once read; nothing when it could not be.
    std::map<LanguageId, std::optional<TranslationTable>> _tables;
    std::set<std::string, std::less<>> _reportedSheets;
};
