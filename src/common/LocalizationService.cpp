/*
 * Looks up texts in the current language and carries out the switch to another. Calls that depend
 * on the current language first go through EnsureStarted, which picks the start-up language once.
 * That pick, SetLanguage and IsAvailable all reach the translation files through TableOf, which
 * keeps each result in _tables. _current and _table change together, and _table points into that
 * cache, so a lookup reads no file.
 */
#include "common/LocalizationService.h"

#include <utility>
#include <vector>

#include "common/DesktopLanguage.h"
#include "common/LanguageChangeListener.h"
#include "persistence/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

LocalizationService::LocalizationService(LocalizationSettings settings) {
    Configure(std::move(settings));
}

void LocalizationService::Configure(LocalizationSettings settings) {
    _settings = std::move(settings);
    // DefaultSheet takes front() of this list, which is undefined on an empty vector, so one sheet
    // must be there.
    if (_settings.sheets.empty()) _settings.sheets.emplace_back("UI");
    if (!_settings.environment) _settings.environment = DesktopLanguage::ProcessEnvironment();
    // Clearing this makes the next use choose a language again. _table points into _tables, so it
    // has to be reset along with the cache.
    _started = false;
    _current = LanguageId::NONE;
    _table = nullptr;
    _tables.clear();
    _reportedSheets.clear();
}

LocalizationService& LocalizationService::Current() {
    if (Engine::Exists()) return Engine::Current().Shared<LocalizationService>();
    // Text formatted outside a game (tools, unit tests) reads English and cannot switch.
    static LocalizationService detached = [] {
        LocalizationService service;
        // Set before first use: the start-up choice then goes straight to the default language,
        // and SetLanguage refuses.
        service._detached = true;
        return service;
    }();
    return detached;
}

void LocalizationService::EnsureStarted() {
    if (_started) return;
    // Set before the search, so that a search that finds no language is not repeated, with its
    // logs, at every lookup.
    _started = true;
    _current = StartUpLanguage();
    _table = TableOf(_current);
    if (_table) Log::Info("Localization: language ", LanguageCode(_current));
}

// Tries the sources in order of priority and returns the first language that has a usable table.
// With "xx" given for the run and "fr" stored, LanguageFromCode("xx") is NONE, which is never
// available, so a warning is logged and French is tried next.
LanguageId LocalizationService::StartUpLanguage() {
    if (!_detached && Engine::Exists()) {
        Engine& engine = Engine::Current();
        if (const std::string& forRun = engine.language(); !forRun.empty()) {
            const LanguageId given = LanguageFromCode(forRun);
            if (IsAvailable(given)) return given;
            Log::Warning("Localization: the language \"", forRun, "\" given for this run is not available");
        }
        const std::string stored = engine.preferences().GetString(PrefKeys::Language.name);
        if (!stored.empty()) {
            const LanguageId chosen = LanguageFromCode(stored);
            if (IsAvailable(chosen)) return chosen;
            Log::Warning("Localization: the chosen language \"", stored, "\" is not available");
        }
        if (_settings.followDeviceLanguage) {
            const LanguageId desktop = DesktopLanguage::Choose(
                _settings.environment, [this](LanguageId id) { return IsAvailable(id); });
            if (desktop != LanguageId::NONE) return desktop;
        }
    }
    const LanguageId fallback = LanguageFromCode(_settings.defaultLanguage);
    if (IsAvailable(fallback)) return fallback;
    Log::Error("Localization: the default language \"", _settings.defaultLanguage,
               "\" is not available; texts stay empty");
    return LanguageId::NONE;
}

// Reads a language's file on the first request and answers later ones from _tables. The checks run
// from fatal to mild: no file, damaged text or no default sheet leave the language without a
// table, while another missing sheet only logs a warning.
const TranslationTable* LocalizationService::TableOf(LanguageId code) {
    if (code == LanguageId::NONE) return nullptr;
    auto found = _tables.find(code);
    if (found == _tables.end()) {
        // With the default folder, ZH_TW gives "i18n/zh-TW"; the ".json" ending appears only in
        // the logs.
        const std::string name = _settings.folder + "/" + std::string(LanguageCode(code));
        std::optional<TranslationTable> table;
        if (const auto text = Resources::LoadText(name)) {
            std::string error;
            table = TranslationTable::Parse(*text, name, error);
            if (!table) {
                Log::Error("Localization: the translation file \"", name, ".json\" is damaged (", error,
                           "); its language is not available");
            } else if (!table->HasSheet(DefaultSheet())) {
                Log::Error("Localization: the translation file \"", name, ".json\" lacks the sheet \"",
                           DefaultSheet(), "\"; its language is not available");
                // Emptying the optional turns a file that parsed into an unavailable language, the
                // same as a damaged one.
                table.reset();
            } else {
                for (const auto& sheet : _settings.sheets) {
                    if (!table->HasSheet(sheet))
                        Log::Warning("Localization: the translation file \"", name,
                                     ".json\" lacks the sheet \"", sheet, "\"");
                }
            }
        } else {
            Log::Warning("Localization: no translation file \"", name,
                         ".json\"; its language is not available");
        }
        // Failures are stored too, as an empty optional, so a bad file is read and logged once
        // until Configure clears the cache.
        found = _tables.emplace(code, std::move(table)).first;
    }
    // The pointer stays valid while other languages are added, because a std::map never moves its
    // elements; only Configure's clear() ends it.
    return found->second ? &*found->second : nullptr;
}

bool LocalizationService::IsAvailable(LanguageId code) {
    return TableOf(code) != nullptr;
}

std::string LocalizationService::LocalizedText(std::string_view key, std::string_view sheet) {
    EnsureStarted();
    if (key.empty()) return {};
    // _table is null when not even the default language could be read; every sheet then counts as
    // missing.
    if (!_table || !_table->HasSheet(sheet)) {
        // insert reports true only for a new name, so a label that asks again and again logs one
        // error per sheet.
        if (_reportedSheets.insert(std::string(sheet)).second)
            Log::Error("Localization: there is no sheet \"", sheet, "\" in the language \"", CurrentCode(),
                       "\"");
        return {};
    }
    if (const std::string* text = _table->Find(sheet, key)) return *text;
    std::string missing(kMissingMark);
    missing.append(key).append(kMissingMark);
    return missing;
}

std::string LocalizationService::LocalizedText(std::string_view key) {
    return LocalizedText(key, DefaultSheet());
}

bool LocalizationService::SetLanguage(LanguageId code) {
    // The start-up choice must be made first; otherwise the next lookup would make it and
    // overwrite the language set here.
    EnsureStarted();
    if (_detached) {
        Log::Warning("Localization: the language cannot change while no game runs");
        return false;
    }
    // Looked up before any member changes, so a refused language leaves the current one in place.
    const TranslationTable* table = TableOf(code);
    if (!table) {
        Log::Warning("Localization: the language \"", LanguageCode(code), "\" is not available");
        return false;
    }
    _current = code;
    _table = table;
    // The new language may lack other sheets, so each missing one may be reported again.
    _reportedSheets.clear();
    if (Engine::Exists())
        Engine::Current().preferences().SetString(PrefKeys::Language.name, LanguageCode(code));
    Log::Info("Localization: language ", LanguageCode(code));
    // Comes last, so a listener that looks up texts while it is called already gets them from the
    // new table.
    NotifyListeners(code);
    return true;
}

LanguageId LocalizationService::CurrentLanguage() {
    EnsureStarted();
    return _current;
}

std::string_view LocalizationService::CurrentCode() {
    EnsureStarted();
    return LanguageCode(_current);
}

void LocalizationService::NotifyListeners(LanguageId code) const {
    // A listener may make new objects while it hears the news; those already speak the new language.
    const std::vector<LanguageChangeListener*> listeners = LanguageChangeListener::All();
    for (LanguageChangeListener* listener : listeners)
        listener->OnLanguageChanged(code);
}
