#pragma once

#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "common/LanguageId.h"

// Formatting in a chosen language, with translation files of its own: S, M, H and D for the
// short time units and English words for the long ones and for millions, in every language
// (the numbers' culture is what changes). The "UI" sheet holds the same keys with other
// texts, so a name read from the wrong sheet shows. Tests start in English.
class FormattingFixture : public LocalizationFixture {
protected:
    FormattingFixture() {
        for (const LanguageId language : kLanguageIds)
            Language(std::string(LanguageCode(language)), kTexts);
        Speak("en");
    }

    // Switches the game to the language of `code`, as the settings menu does.
    void Speak(const std::string& code) {
        ASSERT_TRUE(Service().SetLanguage(LanguageFromCode(code))) << code;
    }

private:
    static constexpr const char* kTexts = R"({
        "UI": {"CM_SECOND_SHORT": "wrong sheet", "CM_MILLION": "wrong sheet"},
        "TUTORIAL": {}, "RESEARCHES": {}, "SHOPS": {}, "PRODUCTS": {},
        "COMMON": {
            "CM_SECOND_SHORT": "S", "CM_MINUTE_SHORT": "M", "CM_HOUR_SHORT": "H", "CM_DAY_SHORT": "D",
            "CM_SECOND": "second", "CM_SECONDS": "seconds", "CM_MINUTE": "minute", "CM_MINUTES": "minutes",
            "CM_HOUR": "hour", "CM_HOURS": "hours", "CM_DAY": "day", "CM_DAYS": "days",
            "CM_MILLION": "million", "CM_MILLIONS": "millions"
        }
    })";
};
