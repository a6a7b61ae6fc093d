#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/CommonTexts.h"
#include "common/NumberCulture.h"

// Formatting in a chosen culture with a small "COMMON" sheet of its own: S, M, H and D for
// the short time units, English words for the long ones. Every test ends in English with
// the lookup removed, so no test depends on another's culture.
class FormattingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        NumberCulture::SetCurrent("en");
        CommonTexts::SetLookup([](const std::string& key, const std::string& sheet) -> std::string {
            static const std::map<std::string, std::string> texts{
                {"CM_SECOND_SHORT", "S"},  {"CM_MINUTE_SHORT", "M"},   {"CM_HOUR_SHORT", "H"},
                {"CM_DAY_SHORT", "D"},     {"CM_SECOND", "second"},    {"CM_SECONDS", "seconds"},
                {"CM_MINUTE", "minute"},   {"CM_MINUTES", "minutes"},  {"CM_HOUR", "hour"},
                {"CM_HOURS", "hours"},     {"CM_DAY", "day"},          {"CM_DAYS", "days"},
                {"CM_MILLION", "million"}, {"CM_MILLIONS", "millions"}};
            if (sheet != "COMMON") return "wrong sheet " + sheet;
            const auto text = texts.find(key);
            return text != texts.end() ? text->second : "#!#" + key + "#!#";
        });
    }
    void TearDown() override {
        NumberCulture::SetCurrent("en");
        CommonTexts::SetLookup({});
    }
};
