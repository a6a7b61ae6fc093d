/*
 * Builds a small market from a save and checks what MarketView answers and changes: shop order and
 * lookups, purchases, income per minute, offline earnings and cooldowns. Most tests set the
 * balance directly in the save, call one purchase and then compare the level, the money left and
 * the number of saves written. Some effects come later than the payment: a parking lot waits for
 * the back-menu task, and the save after a new shop waits for simulated time to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarketFixture.h"
#include "core/MenuOpeners.h"
#include "simulation/TaskQueue.h"

namespace {

using MarketViewTest = MarketFixture;

// Lists the zones in the order the view keeps them, which lets a test compare the whole order at
// once.
std::vector<std::string> Order(const MarketView& view) {
    std::vector<std::string> zones;
    for (const auto& [zone, model] : view.generatorControllers)
        zones.push_back(zone);
    return zones;
}

TEST_F(MarketViewTest, BuiltShopsComeFirstThenTheRestInBuildingOrder) {
    // With FRUIT built by default and MEAT given level 3, two shops count as built and BAKERY
    // stays at level 0.
    Build([](SaveModel& save) { save.zones["MEAT"].level = 3; });
    EXPECT_EQ(Order(*view), (std::vector<std::string>{"FRUIT", "MEAT", "BAKERY"}));
    EXPECT_EQ(view->GetShopBuildCount(), 2);
    EXPECT_EQ(Shop("MEAT").level(), 3);
    EXPECT_EQ(Shop("BAKERY").level(), 0);
    // Parking and checkouts are zones too, but they have no generator model, so this lookup gives
    // null for them.
    EXPECT_EQ(view->GetGeneratorModel("PARKING"), nullptr);
    EXPECT_EQ(view->GetGeneratorModel("CHECKOUT1"), nullptr);
}

TEST_F(MarketViewTest, ZoneLookups) {
    Build();
    EXPECT_EQ(view->GetBuildIndex("FRUIT"), 0);
    EXPECT_EQ(view->GetBuildIndex("BAKERY"), 2);
    // An unknown zone gets index 0, the same answer as the first shop, so the index alone does not
    // prove that a zone exists.
    EXPECT_EQ(view->GetBuildIndex("GARDEN"), 0);
    EXPECT_EQ(view->FindPreviosShop("FRUIT"), "FRUIT");
    EXPECT_EQ(view->FindPreviosShop("BAKERY"), "MEAT");
    EXPECT_EQ(view->FindPreviosShop("GARDEN"), "FRUIT");
    EXPECT_TRUE(view->IsShopUnlocked("FRUIT"));
    // Unlocked and built are different states: MEAT may come next but is not built yet, while
    // BAKERY is still behind it.
    EXPECT_TRUE(view->IsShopUnlocked("MEAT"));
    EXPECT_FALSE(view->IsShopUnlocked("BAKERY"));
    EXPECT_TRUE(view->IsBuild("FRUIT"));
    EXPECT_FALSE(view->IsBuild("MEAT"));
}

TEST_F(MarketViewTest, AZoneMissingFromTheSaveIsNotBuilt) {
    // An older save, from before the data had the meat shop.
    Build([](SaveModel& save) {
        // The zones are copied without MEAT, so its entry is absent and not merely at level 0.
        SaveModel older;
        for (const auto& [zone, entry] : save.zones) {
            if (zone != "MEAT") older.zones[zone] = entry;
        }
        save.zones = older.zones;
    });
    EXPECT_FALSE(view->IsBuild("MEAT"));
    EXPECT_FALSE(MarketView::IsBuiltNow("MEAT"));
    EXPECT_EQ(Shop("MEAT").level(), 0);
}

TEST_F(MarketViewTest, ANewShopCanBeBuiltOnceItsPriceIsThere) {
    Build();
    EXPECT_FALSE(view->CanBuildNewShop());
    // The new game starts with 200, so this brings the balance to 500, the price of the next shop.
    view->ModifyMoney(300.0);
    EXPECT_TRUE(view->CanBuildNewShop());
    // Setting the levels directly costs nothing. The 500 is still there, so the refusal below
    // comes from having no shop left to build.
    Shop("MEAT").level(1);
    Shop("BAKERY").level(1);
    EXPECT_FALSE(view->CanBuildNewShop());
}

TEST_F(MarketViewTest, MoneyRefusesNumbersThatWouldSpoilTheSave) {
    Build();
    view->ModifyMoney(-250.0);
    // A debt is accepted: 200 - 250 gives -50. Only the values that are not finite are dropped,
    // since a NaN balance would stay NaN through every later sum.
    EXPECT_EQ(view->money(), -50.0);
    view->ModifyMoney(std::numeric_limits<double>::quiet_NaN());
    view->ModifyMoney(std::numeric_limits<double>::infinity());
    EXPECT_EQ(view->money(), -50.0);
}

TEST_F(MarketViewTest, AShopLevelCostsAtMostTheMoney) {
    Build([](SaveModel& save) { save.zones["FRUIT"].level = 9; });
    const double price = Shop("FRUIT").GetLevelUpPrice();
    // One hundredth short is refused without a save, while the exact price further down is enough
    // and leaves 0.
    save().money = price - 0.01;
    view->LevelUpGenerator("FRUIT", false);
    EXPECT_EQ(Shop("FRUIT").level(), 9);
    EXPECT_EQ(SavesWritten(), 0);

    save().money = price;
    view->LevelUpGenerator("FRUIT", false);
    EXPECT_EQ(Shop("FRUIT").level(), 10);
    EXPECT_EQ(Shop("FRUIT").ProductIndex, 1) << "level 10 sells the second product";
    EXPECT_EQ(view->money(), 0.0);
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MarketViewTest, ALevelThatReachesANewProductClosesTheMenu) {
    Build([](SaveModel& save) { save.zones["FRUIT"].level = 8; });
    int closed = 0;
    // The callback counts how often the view asks for the menu to be hidden.
    engine->Shared<MenuOpeners>().HideCurrentMenu = [&closed] { ++closed; };
    save().money = 1e6;
    ASSERT_TRUE(view->LevelUpGenerator("FRUIT", false));
    EXPECT_EQ(closed, 0) << "level 9 sells what level 8 sold";
    ASSERT_TRUE(view->LevelUpGenerator("FRUIT", false));
    EXPECT_EQ(closed, 1) << "the player watches the new counter go up";
    // The callback refers to a local counter and the openers are shared through the engine, so it
    // is cleared before the counter goes out of scope.
    engine->Shared<MenuOpeners>() = MenuOpeners{};
}

TEST_F(MarketViewTest, ShopsThatCannotLevelUpAreNotCharged) {
    Build([](SaveModel& save) { save.zones["FRUIT"].level = 100; });
    save().money = 1e9;
    // Three different refusals: a shop at its last level, a shop not built and a zone that does
    // not exist. The money is ample, so price plays no part.
    view->LevelUpGenerator("FRUIT", false);
    view->LevelUpGenerator("MEAT", false);
    view->LevelUpGenerator("GARDEN", false);
    EXPECT_EQ(Shop("FRUIT").level(), 100);
    EXPECT_EQ(Shop("MEAT").level(), 0) << "a shop is built with the market, not levelled into being";
    EXPECT_EQ(view->money(), 1e9);
}

TEST_F(MarketViewTest, AnEmployeeNeedsMoreMoneyThanItsPriceAndGetsTheSubsidy) {
    Build();
    save().money = 50.0;
    view->BuyEmployeeToGenerator("FRUIT");
    EXPECT_EQ(Shop("FRUIT").EmployeesBought, 0);
    EXPECT_EQ(view->money(), 50.0);

    game->_reduceSalaryCost = 0.2f;
    // The hire is judged by the full price of 50 but charged less the subsidy: 50.5 - 50 * 0.8
    // leaves 10.5.
    save().money = 50.5;
    view->BuyEmployeeToGenerator("FRUIT");
    EXPECT_EQ(Shop("FRUIT").EmployeesBought, 1);
    EXPECT_EQ(Shop("FRUIT").TotalEmployees, 2);
    EXPECT_NEAR(view->money(), 10.5, 1e-5);
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MarketViewTest, AFifthEmployeeIsNotSoldEvenWhenTheDataPricesOne) {
    // Four bought employees are the limit, whatever the balance.
    Build([](SaveModel& save) { save.zones["FRUIT"].employeesBought = 4; });
    save().money = 1e9;
    view->BuyEmployeeToGenerator("FRUIT");
    EXPECT_EQ(Shop("FRUIT").EmployeesBought, 4);
    EXPECT_EQ(view->money(), 1e9);
}

TEST_F(MarketViewTest, ResearchIsBoughtWithEnoughMoneyUpToItsLastLevel) {
    Build([](SaveModel& save) { save.zones["FRUIT"].researchLevel = 2; });
    save().money = 299.0;
    EXPECT_FALSE(view->LevelUpResearch("FRUIT"));
    // The step from level 2 to 3 costs 300, and the exact amount is enough. Level 3 is the last,
    // so the next call is refused even with plenty of money.
    save().money = 300.0;
    EXPECT_TRUE(view->LevelUpResearch("FRUIT"));
    EXPECT_EQ(Shop("FRUIT").researchLevel, 3);
    EXPECT_EQ(view->money(), 0.0);
    save().money = 1e9;
    EXPECT_FALSE(view->LevelUpResearch("FRUIT"));
    EXPECT_FALSE(view->LevelUpResearch("MEAT")) << "not built";
    EXPECT_EQ(view->money(), 1e9);
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MarketViewTest, ParkingResearchSpeedsUpTheCars) {
    Build();
    save().money = 100.0;
    EXPECT_TRUE(view->LevelUpResearch("PARKING"));
    EXPECT_EQ(view->_parkingVisualModel->researchLevel, 1);
    EXPECT_EQ(view->money(), 0.0);
    // The first research level brings the production time to 4.
    EXPECT_FLOAT_EQ(view->_parkingVisualModel->_timeToProduce(), 4.0f);
}

TEST_F(MarketViewTest, ACheckoutNeedsItsFullPriceAndIsPaidLessTheAgreement) {
    Build();
    game->_reduceCashierCost = 0.2f;
    // 199 would cover the reduced charge of 160, yet the opening is refused because the full price
    // of 200 decides. With 200 the charge leaves 40.
    save().money = 199.0;
    view->UpgradeCheckout("CHECKOUT2");
    EXPECT_EQ(Checkout(2).level, 0);

    save().money = 200.0;
    view->UpgradeCheckout("CHECKOUT2");
    EXPECT_EQ(Checkout(2).level, 1);
    EXPECT_NEAR(view->money(), 40.0, 1e-4);
    // The new level must reach the save entry as well as the model, and the cashier count follows.
    EXPECT_EQ(save().zones["CHECKOUT2"].level, 1);
    EXPECT_EQ(checkouts->GetCurrentCountCashiers(), 2);

    // Hiring it again would charge once more and drop it back to level 1.
    Checkout(2).level = 7;
    save().money = 1000.0;
    view->UpgradeCheckout("CHECKOUT2");
    EXPECT_EQ(Checkout(2).level, 7);
    EXPECT_EQ(view->money(), 1000.0);
}

TEST_F(MarketViewTest, OnlyHiredCheckoutsLevelUp) {
    Build();
    save().money = 100.0;
    view->LevelUpGenerator("CHECKOUT1", false);
    EXPECT_EQ(Checkout(1).level, 2);
    EXPECT_EQ(view->money(), 0.0);
    save().money = 1000.0;
    // CHECKOUT2 exists but is not hired, and CHECKOUT9 does not exist. Neither may take money.
    view->LevelUpGenerator("CHECKOUT2", false);
    view->LevelUpGenerator("CHECKOUT9", false);
    EXPECT_EQ(Checkout(2).level, 0);
    EXPECT_EQ(view->money(), 1000.0);
}

TEST_F(MarketViewTest, AParkingUpgradeIsPaidAtOnceAndBuiltWhenTheMenuCloses) {
    Build([](SaveModel& save) { save.zones["PARKING"].researchLevel = 1; });
    game->_reduceSalaryCost = 0.2f;
    save().money = 600.0;
    view->BuyEmployeeToGenerator("PARKING");
    EXPECT_EQ(view->money(), 600.0) << "the price must stay below the money";

    // The full price of 600 has to be exceeded, but only 480 is charged: 601 - 480 leaves 121.
    save().money = 601.0;
    view->BuyEmployeeToGenerator("PARKING");
    EXPECT_NEAR(view->money(), 121.0, 1e-4);
    EXPECT_EQ(view->_parkingVisualModel->level, 1);
    // The lot was only queued until now. Running the back-menu task stands for closing the menu
    // and puts the level 2 lot in place, with the research level carried over.
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    EXPECT_EQ(view->_parkingVisualModel->level, 2);
    EXPECT_EQ(view->_parkingVisualModel->researchLevel, 1);
    EXPECT_EQ(save().zones["PARKING"].level, 2);
    EXPECT_EQ(SavesWritten(), 1);

    // The last lot has nothing bigger to build.
    save().money = 1e9;
    view->BuyEmployeeToGenerator("PARKING");
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    EXPECT_EQ(view->_parkingVisualModel->level, 2);
    EXPECT_EQ(view->money(), 1e9);
}

TEST_F(MarketViewTest, TheNextShopExpandsTheMarket) {
    Build();
    save().money = 500.0;
    view->BuildNextShop();
    EXPECT_EQ(save().evolution, 1);
    EXPECT_EQ(view->money(), 0.0);
    EXPECT_EQ(Shop("MEAT").level(), 1);
    EXPECT_TRUE(view->IsBuild("MEAT"));
    EXPECT_EQ(Order(*view), (std::vector<std::string>{"FRUIT", "MEAT", "BAKERY"}));
    EXPECT_EQ(view->GetShopBuildCount(), 2);
    EXPECT_EQ(SavesWritten(), 0) << "the save waits for the new layout";
    // A short stretch of simulated time lets the delayed save happen, and it is written once.
    Seconds(0.2);
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MarketViewTest, TheNextShopIsNotAGift) {
    Build();
    save().money = 499.0;
    view->BuildNextShop();
    EXPECT_EQ(save().evolution, 0);
    EXPECT_EQ(Shop("MEAT").level(), 0);
    EXPECT_EQ(view->money(), 499.0);
}

TEST_F(MarketViewTest, AMarketWithEveryShopBuildsNothingMore) {
    Build([](SaveModel& save) {
        // The evolution and both shop levels are set together so that the save describes a fully
        // grown market.
        save.evolution = 2;
        save.zones["MEAT"].level = 1;
        save.zones["BAKERY"].level = 1;
    });
    save().money = 1e9;
    view->BuildNextShop();
    EXPECT_EQ(save().evolution, 2);
    EXPECT_EQ(view->money(), 1e9);
}

TEST_F(MarketViewTest, AMinuteOfIncomeAboveTwoBecomesTheIncomePerMinute) {
    Build();
    // A minute with 1.5 is too small to count: the rate stays at 2, nothing is saved, and the
    // collected amount is still dropped.
    view->_incomeTemp = 1.5;
    view->CheckIncome();
    EXPECT_EQ(view->CalculateProfits(), 2.0);
    EXPECT_EQ(view->_incomeTemp, 0.0);
    EXPECT_EQ(SavesWritten(), 0);

    view->_incomeTemp = 100.0;
    view->CheckIncome();
    EXPECT_EQ(view->CalculateProfits(), 100.0);
    EXPECT_EQ(view->_incomeTemp, 0.0);
    EXPECT_EQ(SavesWritten(), 1);
}

TEST_F(MarketViewTest, EachMinuteOfUptimeIsClosedOnce) {
    Build();
    Seconds(30.0);
    market->CheckOut(100.0, Vector3(0.0f));
    // 59 seconds have run, so the minute is still open and the payment does not show in the rate
    // yet.
    Seconds(29.0);
    EXPECT_EQ(view->CalculateProfits(), 2.0);
    Seconds(1.1);
    EXPECT_EQ(view->CalculateProfits(), 100.0);
    // Payments just after the minute's end belong to the next minute.
    for (int frame = 0; frame < 6; ++frame) {
        market->CheckOut(10.0, Vector3(0.0f));
        Frames(1);
    }
    EXPECT_EQ(view->CalculateProfits(), 100.0);
    EXPECT_EQ(view->_incomeTemp, 60.0);
    Seconds(60.0);
    EXPECT_EQ(view->CalculateProfits(), 60.0);
}

TEST_F(MarketViewTest, OfflineEarningsPayEveryWholeMinuteUpToSixHours) {
    Build();
    save().lastIncome = 100.0;
    const int start = 1700000000;
    const struct {
        int away;
        double earned;
    } cases[] = {
        {-60, 0.0},          {0, 0.0}, {59, 0.0}, {61, 100.0}, {3600, 6000.0}, {6 * 3600, 36000.0},
        {7 * 3600, 36000.0},
    };
    // Only whole minutes count: 61 seconds pay one minute, 100, and an hour pays 60 * 100. Seven
    // hours pay the same as six, and a clock set back pays nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(view->SimulateMarketProduction(start, start + c.away), c.earned) << "away " << c.away;
    }
}

TEST_F(MarketViewTest, CooldownsRunWhileNowIsBeforeTheirEnd) {
    Build();
    EXPECT_TRUE(view->isOfficeFreeGemsCdOver()) << "a new game";
    EXPECT_FALSE(view->inEfficiencyUpTime()) << "a new game";
    // At the very second of the end both answers are false: the gems need now to be past it, and
    // the efficiency time needs now to be before it.
    GamePlaySytem::BuffCd.officeFreeGemsCD = Now();
    GamePlaySytem::BuffCd.efficiencyUpCD = Now();
    EXPECT_FALSE(view->isOfficeFreeGemsCdOver());
    EXPECT_FALSE(view->inEfficiencyUpTime());
    EXPECT_EQ(game->_efficiencyUp(), 1.0f);
    GamePlaySytem::BuffCd.officeFreeGemsCD = Now() - 1;
    GamePlaySytem::BuffCd.efficiencyUpCD = Now() + 1;
    EXPECT_TRUE(view->isOfficeFreeGemsCdOver());
    EXPECT_TRUE(view->inEfficiencyUpTime());
    EXPECT_EQ(game->_efficiencyUp(), 1.2f);
}

TEST_F(MarketViewTest, TheBusTipShowsWhenTheBusCooldownEnds) {
    Build();
    Frames(1);
    EXPECT_TRUE(view->busTipsShown) << "a new game";

    GamePlaySytem::BuffCd.busCD = Now() + 300;
    // The cooldown was written directly, so the view is told to look at it again.
    view->CheckBusCd();
    EXPECT_FALSE(view->busTipsShown);
    Seconds(299.0);
    EXPECT_FALSE(view->busTipsShown);
    // This passes the 300 seconds, at 300.5, and the tip returns without another call to
    // CheckBusCd.
    Seconds(1.5);
    EXPECT_TRUE(view->busTipsShown);
}

} // namespace
