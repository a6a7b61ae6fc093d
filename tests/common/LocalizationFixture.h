#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "common/LocalizationService.h"
#include "platform/Resources.h"
#include "platform/TemporaryFolder.h"

// An engine whose asset folder holds only the translation files a test writes, and whose
// desktop environment is a map the test fills. Three small languages to start with:
// English, French and German with a key each in two sheets.
class LocalizationFixture : public EngineFixture {
protected:
    LocalizationFixture() : _previousRoot(Resources::Root()) {
        std::filesystem::create_directories(_assets.Path() / "i18n");
        Resources::SetRoot(_assets.Path());
        Language("en", R"({"UI": {"HELLO": "Hello", "COUNT": "{0} of {1}"}, "SHOPS": {"FRUIT": "Fruit"}})");
        Language("fr",
                 R"({"UI": {"HELLO": "Bonjour", "COUNT": "{0} sur {1}"}, "SHOPS": {"FRUIT": "Fruits"}})");
        Language("de", R"({"UI": {"HELLO": "Hallo", "COUNT": "{0} von {1}"}, "SHOPS": {"FRUIT": "Obst"}})");
    }
    ~LocalizationFixture() override { Resources::SetRoot(_previousRoot); }

    // Writes the translation file of `code`.
    void Language(const std::string& code, const std::string& json) {
        TemporaryFolder::WriteFile(_assets.Path() / "i18n" / (code + ".json"), json);
    }
    // The engine's service, reading the desktop environment from `desktop`.
    LocalizationService& Service() {
        LocalizationSettings settings;
        settings.environment = [this](const char* name) -> std::optional<std::string> {
            auto found = desktop.find(name);
            if (found == desktop.end()) return std::nullopt;
            return found->second;
        };
        LocalizationService& service = LocalizationService::Current();
        if (!_configured) service.Configure(std::move(settings));
        _configured = true;
        return service;
    }
    // Starts the engine again on the same data folder: the game closed and opened.
    void Restart() {
        StartEngine(0);
        _configured = false;
    }

    std::map<std::string, std::string> desktop;

private:
    TemporaryFolder _assets;
    std::filesystem::path _previousRoot;
    bool _configured = false;
};
