/*
 * Turns the JSON text of one language into nested maps, from sheet to key to text, and answers
 * lookups from them. Parse fills a local table and returns it only when the root is an object;
 * otherwise the caller gets the reason in `error`. Faulty members inside a usable root cost only
 * themselves.
 */
#include "common/TranslationTable.h"

#include "common/StringExtensions.h"

#include "platform/JsonSystem.h"
#include "platform/Log.h"

std::optional<TranslationTable> TranslationTable::Parse(std::string_view text, std::string_view source,
                                                        std::string& error) {
    const auto document = JsonSystem::Parse(text);
    if (!document) {
        error = "not JSON text";
        return std::nullopt;
    }
    if (!document->is_object()) {
        error = "not an object of sheets";
        return std::nullopt;
    }
    // An empty root object passes both checks and gives an empty table, not an error.
    TranslationTable table;
    for (const auto& [sheetName, entries] : document->items()) {
        if (!entries.is_object()) {
            Log::Warning("Localization: ", source, ": sheet \"", sheetName, "\" is not an object; skipped");
            continue;
        }
        // Creates the sheet before its entries are read, so HasSheet is true even for a sheet that
        // is empty or whose members were all skipped.
        Sheet& sheet = table._sheets[sheetName];
        for (const auto& [key, value] : entries.items()) {
            if (!value.is_string()) {
                Log::Warning("Localization: ", source, ": \"", sheetName, "/", key,
                             "\" is not text; skipped");
                continue;
            }
            // Translators' tools write some signs as XML entities ("&lt;", "&amp;"); the player sees the
            // sign.
            sheet[key] = StringExtensions::UnescapeXML(value.get<std::string>());
        }
    }
    return table;
}

bool TranslationTable::HasSheet(std::string_view sheet) const {
    return _sheets.find(sheet) != _sheets.end();
}

// The result points into this table and must not be used after the table is destroyed or assigned
// anew.
const std::string* TranslationTable::Find(std::string_view sheet, std::string_view key) const {
    const auto foundSheet = _sheets.find(sheet);
    if (foundSheet == _sheets.end()) return nullptr;
    const auto found = foundSheet->second.find(key);
    return found == foundSheet->second.end() ? nullptr : &found->second;
}

std::vector<std::string> TranslationTable::SheetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _sheets)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> TranslationTable::Keys(std::string_view sheet) const {
    std::vector<std::string> keys;
    const auto found = _sheets.find(sheet);
    if (found == _sheets.end()) return keys;
    for (const auto& entry : found->second)
        keys.push_back(entry.first);
    return keys;
}
