/*
 * Checks how the desktop build picks its first language from environment variables, and that
 * language codes agree across the program. The variables are a plain map passed in as a lookup
 * function, so the machine's real environment has no influence. Each table row is one environment
 * with its expected language; separate tests cover a language that does not ship, the code round
 * trip and the command line's list.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "common/DesktopLanguage.h"
#include "platform/CommandLine.h"

namespace {

struct DesktopCase {
    const char* name;
    std::map<std::string, std::string> environment;
    LanguageId expected;
};

// Every language ships except Traditional Chinese where a case says so.
LanguageId Choose(const std::map<std::string, std::string>& environment, bool traditionalShips = true) {
    // An absent variable gives no value while an empty one gives an empty string, so the chooser
    // itself has to treat both as unset.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
        auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    };
    return DesktopLanguage::Choose(
        lookup, [&](LanguageId id) { return traditionalShips || id != LanguageId::ZH_TW; });
}

class DesktopLanguageTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopLanguageTest, MapsTheEnvironmentToALanguage) {
    EXPECT_EQ(Choose(GetParam().environment), GetParam().expected);
}

// The rows fix the order: LC_ALL beats LC_MESSAGES, which beats LANG. A LANGUAGE list comes before
// all of them, but only when a locale other than C or POSIX is set. In "ja:ko::es" two unknown
// languages and an empty entry are passed over and Spanish is chosen; with "ja" alone the locale
// fr_FR decides. The lambda names each test after its row, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopLanguageTest,
    ::testing::Values(
        DesktopCase{"Nothing", {}, LanguageId::NONE},
        DesktopCase{"TraditionalTaiwan", {{"LANG", "zh_TW.UTF-8"}}, LanguageId::ZH_TW},
        DesktopCase{"TraditionalHongKong", {{"LANG", "zh_HK.UTF-8"}}, LanguageId::ZH_TW},
        DesktopCase{"SimplifiedChina", {{"LANG", "zh_CN.UTF-8"}}, LanguageId::ZH},
        DesktopCase{"SimplifiedSingapore", {{"LANG", "zh_SG"}}, LanguageId::ZH},
        DesktopCase{"ChineseWithoutRegion", {{"LANG", "zh"}}, LanguageId::ZH},
        DesktopCase{"ScriptTag", {{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "zh-Hant"}}, LanguageId::ZH_TW},
        DesktopCase{"RegionFallsBackToBase", {{"LANG", "de_AT.UTF-8"}}, LanguageId::DE},
        DesktopCase{"Modifier", {{"LANG", "fr_BE@euro"}}, LanguageId::FR},
        DesktopCase{"UpperCaseLanguage", {{"LANG", "RU_RU"}}, LanguageId::RU},
        DesktopCase{"CMeansNone", {{"LANG", "C"}}, LanguageId::NONE},
        DesktopCase{"PosixMeansNone", {{"LANG", "POSIX"}}, LanguageId::NONE},
        DesktopCase{"CUtf8MeansNone", {{"LANG", "C.UTF-8"}}, LanguageId::NONE},
        DesktopCase{"UnknownLanguage", {{"LANG", "ja_JP.UTF-8"}}, LanguageId::NONE},
        DesktopCase{"LcAllBeatsLang", {{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}}, LanguageId::ES},
        DesktopCase{"LcMessagesBeatsLang", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}}, LanguageId::DE},
        DesktopCase{"LcAllBeatsLcMessages", {{"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ru_RU"}}, LanguageId::RU},
        DesktopCase{"EmptyVariablesAreUnset", {{"LC_ALL", ""}, {"LANG", "es_MX"}}, LanguageId::ES},
        DesktopCase{"LanguageListBeatsLocale", {{"LANG", "fr_FR"}, {"LANGUAGE", "de_CH:fr"}}, LanguageId::DE},
        DesktopCase{
            "LanguageListSkipsUnknown", {{"LANG", "fr_FR"}, {"LANGUAGE", "ja:ko::es"}}, LanguageId::ES},
        DesktopCase{
            "LanguageListUnknownFallsToLocale", {{"LANG", "fr_FR"}, {"LANGUAGE", "ja"}}, LanguageId::FR},
        DesktopCase{"LanguageListIgnoredUnderC", {{"LANG", "C"}, {"LANGUAGE", "de"}}, LanguageId::NONE},
        DesktopCase{"LanguageListIgnoredWithoutLocale", {{"LANGUAGE", "de"}}, LanguageId::NONE}),
    [](const ::testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

TEST(DesktopLanguageFallbackTest, TraditionalChineseFallsBackToSimplifiedWhenOnlyThatShips) {
    EXPECT_EQ(Choose({{"LANG", "zh_TW.UTF-8"}}, false), LanguageId::ZH);
}

TEST(LanguageIdTest, CodesReadBackAndUnknownCodesAreNone) {
    for (LanguageId id : kLanguageIds)
        EXPECT_EQ(LanguageFromCode(LanguageCode(id)), id);
    EXPECT_EQ(LanguageCode(LanguageId::ZH_TW), "zh-TW");
    // Codes use a hyphen, and the underscore form found in locale names is not accepted here, so
    // environment values need their own parsing.
    EXPECT_EQ(LanguageFromCode("zh_TW"), LanguageId::NONE);
    EXPECT_EQ(LanguageFromCode(""), LanguageId::NONE);
    EXPECT_EQ(LanguageCode(LanguageId::NONE), "");
}

TEST(LanguageIdTest, TheCommandLineOffersExactlyTheGamesLanguages) {
    std::vector<std::string> codes;
    for (LanguageId id : kLanguageIds)
        codes.emplace_back(LanguageCode(id));
    // Comparing vectors checks order as well as content, so a language added to kLanguageIds must
    // appear at the same place in the command line's list.
    EXPECT_EQ(CommandLineParser::Languages(), codes);
}

} // namespace
