/*
 * Checks how the localization service chooses a language, loads its file and answers lookups. At
 * the start a stored choice comes first, then the desktop's language, then English; a switch that
 * cannot be made leaves the current language and the stored choice alone. Tests write translation
 * files, fill the desktop map or the preferences, and then ask the service, which makes its choice
 * from what it finds there. A log capture shows which problems are reported and which pass in
 * silence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "common/LocalizedText.h"
#include "persistence/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

// Every log line written while it lives.
class LogCapture {
public:
    // The sink holds a pointer to this object, so a capture must not be copied or moved. The
    // message is copied because a view does not own its text.
    LogCapture() {
        Log::SetSink([this](Log::Level level, std::string_view message) {
            lines.push_back({level, std::string(message)});
        });
    }
    // Without this the log would keep writing into a destroyed object. It sets an empty sink, not
    // the earlier one, so captures should not be nested.
    ~LogCapture() { Log::SetSink({}); }
    // Matches a part of the line, so tests need not repeat the whole wording.
    bool Has(Log::Level level, const std::string& part) const {
        for (const auto& line : lines) {
            if (line.first == level && line.second.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::pair<Log::Level, std::string>> lines;
};

class LocalizationServiceTest : public LocalizationFixture {};

TEST_F(LocalizationServiceTest, LooksUpByKeyAndSheetWithTheDefaultSheetFirst) {
    Service();
    EXPECT_EQ(LocalizedText("HELLO"), "Hello");
    EXPECT_EQ(LocalizedText("HELLO", "UI"), "Hello");
    EXPECT_EQ(LocalizedText("FRUIT", "SHOPS"), "Fruit");
    EXPECT_EQ(Service().DefaultSheet(), "UI");
}

TEST_F(LocalizationServiceTest, EmptyAndMissingKeysAndSheets) {
    // Makes the service choose and load its language before the capture begins, so the check for
    // an empty log sees lookups alone.
    Service().CurrentLanguage();
    LogCapture log;
    EXPECT_EQ(LocalizedText(""), "");
    EXPECT_EQ(LocalizedText("NOPE"), "#!#NOPE#!#");
    EXPECT_EQ(LocalizedText("FRUIT"), "#!#FRUIT#!#") << "a key of another sheet is missing from this one";
    EXPECT_TRUE(log.lines.empty());
    // A missing key shows itself in the text and logs nothing; a missing sheet gives an empty text
    // and an error.
    EXPECT_EQ(LocalizedText("FRUIT", "NOSUCHSHEET"), "");
    EXPECT_TRUE(log.Has(Log::Level::Error, "\"NOSUCHSHEET\""));
}

TEST_F(LocalizationServiceTest, SwitchesStoresAndRefusesWhatIsNotAvailable) {
    // The JSON stops in the middle of a string, so it cannot be parsed.
    Language("ru", "{\"UI\": {\"HELLO\": \"Приве");
    Language("es", R"({"SHOPS": {"FRUIT": "Fruta"}})");
    LocalizationService& service = Service();
    LogCapture log;
    EXPECT_TRUE(service.SetLanguage(LanguageId::FR));
    EXPECT_EQ(LocalizedText("HELLO"), "Bonjour");
    EXPECT_EQ(service.CurrentCode(), "fr");
    EXPECT_EQ(engine->preferences().GetString(PrefKeys::Language.name), "fr");

    EXPECT_FALSE(service.SetLanguage(LanguageId::RU)) << "a damaged file";
    EXPECT_TRUE(log.Has(Log::Level::Error, "i18n/ru.json\" is damaged"));
    EXPECT_FALSE(service.SetLanguage(LanguageId::ES)) << "no default sheet";
    // Replaces a valid file while the service is running. The refusal that follows shows that
    // files are read at the switch.
    Language("de", "{\"UI\": {\"HELLO\": \"Hallo \xff\"}}");
    EXPECT_FALSE(service.SetLanguage(LanguageId::DE)) << "text that is not UTF-8";
    EXPECT_FALSE(service.SetLanguage(LanguageId::ZH)) << "no file";
    EXPECT_FALSE(service.SetLanguage(LanguageId::NONE));
    // After five refusals both the language in use and the stored one are still French.
    EXPECT_EQ(service.CurrentLanguage(), LanguageId::FR);
    EXPECT_EQ(engine->preferences().GetString(PrefKeys::Language.name), "fr");
}

TEST_F(LocalizationServiceTest, TheChoiceSurvivesARestart) {
    Service().SetLanguage(LanguageId::DE);
    Restart();
    // Set before the service is asked, so that the desktop really competes with the stored choice.
    desktop["LANG"] = "fr_FR.UTF-8";
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::DE) << "the player's choice beats the desktop's";
    EXPECT_EQ(LocalizedText("FRUIT", "SHOPS"), "Obst");
}

// "ru" has no file here, so de_AT decides, and its country part does not matter. In the second run
// neither the stored code nor the desktop's gives a language, which leaves English.
TEST_F(LocalizationServiceTest, AStoredChoiceNoLongerAvailableFallsBackToTheDesktopThenEnglish) {
    engine->preferences().SetString(PrefKeys::Language.name, "ru");
    desktop["LANG"] = "de_AT.UTF-8";
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::DE);
    // Service() configures once per engine, so the second half needs a new one.
    Restart();
    engine->preferences().SetString(PrefKeys::Language.name, "klingon");
    desktop["LANG"] = "ja_JP.UTF-8";
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::EN);
}

TEST_F(LocalizationServiceTest, ADamagedLanguageFileFallsBackToEnglish) {
    Language("fr", "[1, 2");
    desktop["LANG"] = "fr_FR.UTF-8";
    LogCapture log;
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::EN);
    EXPECT_EQ(LocalizedText("HELLO"), "Hello");
    EXPECT_TRUE(log.Has(Log::Level::Error, "i18n/fr.json\" is damaged"));
}

TEST_F(LocalizationServiceTest, WithoutAnyLanguageTextsAreEmptyAndSaySo) {
    // The French and German files are still good, but the fallback ends at English and does not
    // try them.
    Language("en", "");
    LogCapture log;
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::NONE);
    EXPECT_EQ(Service().CurrentCode(), "");
    EXPECT_EQ(LocalizedText("HELLO"), "");
    EXPECT_TRUE(log.Has(Log::Level::Error, "the default language \"en\" is not available"));
    EXPECT_TRUE(log.Has(Log::Level::Error, "no sheet \"UI\""));
}

// Bad members are dropped one at a time. The number makes HELLO a missing key, the array makes
// SHOPS a missing sheet, and COUNT beside them still works.
TEST_F(LocalizationServiceTest, MembersOfTheWrongKindAreSkippedNotFatal) {
    Language("fr", R"({"UI": {"HELLO": 5, "COUNT": "{0} sur {1}"}, "SHOPS": []})");
    LogCapture log;
    ASSERT_TRUE(Service().SetLanguage(LanguageId::FR));
    EXPECT_EQ(LocalizedText("HELLO"), "#!#HELLO#!#");
    EXPECT_EQ(LocalizedText("COUNT"), "{0} sur {1}");
    EXPECT_EQ(LocalizedText("FRUIT", "SHOPS"), "");
    EXPECT_TRUE(log.Has(Log::Level::Warning, "\"UI/HELLO\" is not text"));
    EXPECT_TRUE(log.Has(Log::Level::Warning, "sheet \"SHOPS\" is not an object"));
}

// Decoding makes a single pass: "&amp;lt;" becomes "&lt;" and stops there. Numeric entities such
// as "&#233;" stay as written.
TEST_F(LocalizationServiceTest, XmlEntitiesInTextsAreDecoded) {
    Language("fr", R"({"UI": {"HELLO": "Fruits &amp; l&#233;gumes &lt;3 &amp;lt;"}})");
    ASSERT_TRUE(Service().SetLanguage(LanguageId::FR));
    EXPECT_EQ(LocalizedText("HELLO"), "Fruits & l&#233;gumes <3 &lt;");
}

TEST_F(LocalizationServiceTest, TheLanguageGivenForARunIsUsedButNotStored) {
    Service().SetLanguage(LanguageId::DE);
    // Destroys the old engine first; the assignment below would otherwise build the new one while
    // the old still existed.
    engine.reset();
    EngineOptions options;
    options.dataFolder = folder.Path();
    options.language = "fr";
    engine = std::make_unique<Engine>(options);
    EXPECT_EQ(LocalizationService::Current().CurrentLanguage(), LanguageId::FR);
    // The stored choice is still German, and the restart without the option returns to it.
    EXPECT_EQ(engine->preferences().GetString(PrefKeys::Language.name), "de");
    Restart();
    EXPECT_EQ(Service().CurrentLanguage(), LanguageId::DE);
}

// Uses no fixture, and the assertion stops the test if some engine is still alive. A switch is
// refused here even though English texts are served.
TEST(DetachedLocalizationTest, WithoutAnEngineTextsAreEnglishAndFixed) {
    ASSERT_FALSE(Engine::Exists());
    EXPECT_EQ(LocalizationService::Current().CurrentCode(), "en");
    EXPECT_FALSE(LocalizationService::Current().SetLanguage(LanguageId::FR));
}

} // namespace
