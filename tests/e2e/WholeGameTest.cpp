/*
 * Runs whole games for minutes or an hour of game time and checks what must hold at the end: the
 * money adds up, a save survives a round trip, time away is paid for, and the built-in player
 * makes progress. Tests that need a second run save first, then call Reopen and Open on the same
 * data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "WholeGameFixture.h"
#include "core/MarketFixture.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "ui/UISystem.h"
#include "ui/WelcomeBackMenu.h"

namespace {

constexpr double kNewGameMoney = 200.0;
constexpr double kTenMinutes = 600.0;
constexpr double kOneHour = 3600.0;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, which is why the caller asserts that the
    // first save is not empty.
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The save's own clock time is the one member a later save must change.
std::string WithoutTimestamp(const std::string& save) {
    return std::regex_replace(save, std::regex("\"timestamp\": ?-?[0-9]+"), "\"timestamp\": 0");
}

class WholeGameTest : public WholeGameFixture {};

TEST_F(WholeGameTest, TenMinutesOfANewGameAreAllAccountedFor) {
    Open();
    Seconds(kTenMinutes);
    const RunStatistics& ledger = Statistics();
    EXPECT_GT(ledger.customers_paid, 0);
    EXPECT_GT(ledger.payments, 0.0);
    // Not an equality, since money can also be credited from sources other than payments and tips.
    EXPECT_GE(ledger.credited, ledger.payments + ledger.tips);
    EXPECT_NEAR(View().money(), kNewGameMoney + ledger.credited - ledger.purchases, 1e-6);
}

TEST_F(WholeGameTest, ASaveReloadedAndWrittenAgainIsTheSame) {
    Open(true);
    Seconds(kTenMinutes);
    GamePlaySytem::instance->_saveSystem->SaveNow();
    const std::filesystem::path file = SaveSystem::GetPath(SaveSystem::kSaveName);
    const std::string first = ReadFile(file);
    ASSERT_FALSE(first.empty());

    Reopen(0);
    Open();
    // No frame runs between opening and saving, so any difference comes from loading or writing,
    // not from play.
    GamePlaySytem::instance->_saveSystem->SaveNow();
    EXPECT_EQ(WithoutTimestamp(ReadFile(file)), WithoutTimestamp(first));
}

TEST_F(WholeGameTest, AnHourAwayOffersSixtyTimesTheIncomePerMinute) {
    Open();
    // The extra second makes sure that the third minute has closed before its income is read.
    Seconds(3 * 60.0 + 1.0);
    const double income = Save().lastIncome;
    ASSERT_GT(income, MarketView::kMinuteIncomeFloor)
        << "three minutes of customers earn more than the floor";
    GamePlaySytem::instance->_saveSystem->SaveNow();
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);

    // The save was written this far into the first run's clock; the second run starts an hour after it.
    Reopen(static_cast<int64_t>(kOneHour + engine->time()));
    Open();
    Seconds(1.0);
    UISystem* menus = UISystem::instance;
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(menus->welcomeBackMenu, nullptr);
    EXPECT_EQ(menus->CurrentMenu, menus->welcomeBackMenu) << "the offer is on screen";
    EXPECT_DOUBLE_EQ(menus->welcomeBackMenu->_moneyEarned, income * 60.0);
}

TEST_F(WholeGameTest, AnHourOfTheBuiltInPlayerBuildsTheMeatShop) {
    Open(true);
    // Stops at the first full minute with the shop built, so the built-in player has little time
    // to go further before evolution is compared with 1.
    for (int minute = 0; minute < 60 && !View().IsBuild("MEAT"); ++minute)
        Seconds(60.0);
    EXPECT_TRUE(View().IsBuild("MEAT"));
    EXPECT_EQ(Save().evolution, 1);
    EXPECT_GT(Statistics().purchases, 0.0);
}

} // namespace
