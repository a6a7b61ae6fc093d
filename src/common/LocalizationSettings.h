#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How the localization service is set up: which sheets it reads, where the translation
// files are, and how it picks the language when the player has chosen none.
struct LocalizationSettings {
    // Reads one environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The sheets of every translation file; the first is the default sheet.
    std::vector<std::string> sheets{"UI", "TUTORIAL", "RESEARCHES", "SHOPS", "PRODUCTS", "COMMON"};
    // Resource folder of the translation files, one "<code>.json" per language.
    std::string folder = "i18n";
    // Follow the desktop's language while the player has chosen none.
    bool followDeviceLanguage = true;
    // The language used when nothing else is available.
    std::string defaultLanguage = "en";
    // Where the desktop's language is read; the process environment unless a test sets one.
    Environment environment;
};
