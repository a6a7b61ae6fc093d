/*
 * Checks the numbers behind the checkout counters: service speed, upgrade price, and how many
 * cashiers may be hired. The tests build a market, change levels, requirements or saved zones, and
 * read the results back from the counters or from their shared list. Counter numbers start at 1,
 * and a counter at level 0 is not hired.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/MarketFixture.h"
#include "persistence/GeneratorSaveModel.h"

namespace {

using CheckoutEconomyTest = MarketFixture;

TEST_F(CheckoutEconomyTest, TheLevelSetsCustomersPerMinuteAndSecondsPerCustomer) {
    // 6 customers a minute at level 1, half as many again per level.
    Build();
    // Level 3 gives 6 * (1 + 0.5 * 2) = 12 customers a minute, so 60 / 12 = 5 seconds each.
    // Research of 0.2 shortens the time to about 4.17 seconds but leaves the rate per minute as it
    // was.
    const struct {
        int level;
        bool research;
        double perMinute;
        float seconds;
    } cases[] = {
        {1, false, 6.0, 10.0f},
        {3, false, 12.0, 5.0f},
        {3, true, 12.0, 60.0f / (1.2f * 12.0f)},
    };
    for (const auto& c : cases) {
        Checkout(1).level = c.level;
        game->_multiSpeedCheckout = c.research ? 0.2f : 0.0f;
        EXPECT_DOUBLE_EQ(Checkout(1).GetCurrentProduction(), c.perMinute) << "level " << c.level;
        EXPECT_FLOAT_EQ(Checkout(1)._processingDuration(), c.seconds) << "level " << c.level;
    }
    // A counter with no production divides by zero, so its service time is infinite.
    EXPECT_TRUE(std::isinf(Checkout(2)._processingDuration()));
}

TEST_F(CheckoutEconomyTest, LevelUpPriceGrowsByTheCheckoutsOwnRate) {
    Build();
    // Levels 0 and 1 cost the same; growth starts after level 1, so level 3 costs 100 * 1.1 * 1.1
    // = 121.
    EXPECT_DOUBLE_EQ(Checkout(1).GetLevelUpPrice(0), 100.0);
    EXPECT_DOUBLE_EQ(Checkout(1).GetLevelUpPrice(1), 100.0);
    EXPECT_DOUBLE_EQ(Checkout(1).GetLevelUpPrice(3), 100.0 * 1.1 * 1.1);
}

TEST_F(CheckoutEconomyTest, CountersSitAtTheirNumberWhateverTheSaveOrder) {
    Build([](SaveModel& save) { save.zones["CHECKOUT3"].level = 2; });
    ASSERT_EQ(checkouts->checkOutList.size(), 4u);
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(Checkout(number).id, "CHECKOUT" + std::to_string(number));
    EXPECT_EQ(Checkout(2).level, 0);
    EXPECT_EQ(Checkout(3).level, 2);
    // Counters 1 and 3 have a level above 0, so the gap at 2 does not stop the count.
    EXPECT_EQ(checkouts->GetCurrentCountCashiers(), 2);
}

TEST_F(CheckoutEconomyTest, RequiredShopsDecideHowManyCountersMayBeHired) {
    // CHECKOUT3 waits for MEAT, CHECKOUT4 for BAKERY.
    Build();
    EXPECT_EQ(checkouts->GetCurrentMaxCashiers(), 2);
    ASSERT_NE(checkouts->GetFirstRequerimentForNextCheckout(), nullptr);
    EXPECT_EQ(checkouts->GetFirstRequerimentForNextCheckout()->id, "CHECKOUT3");

    Shop("MEAT").level(1);
    EXPECT_EQ(checkouts->GetCurrentMaxCashiers(), 3);
    EXPECT_EQ(checkouts->GetFirstRequerimentForNextCheckout()->id, "CHECKOUT4");

    Shop("BAKERY").level(1);
    EXPECT_EQ(checkouts->GetCurrentMaxCashiers(), 4);
    EXPECT_EQ(checkouts->GetFirstRequerimentForNextCheckout(), nullptr);
}

TEST_F(CheckoutEconomyTest, ARequirementOutsideTheShopsNeverCounts) {
    // The requirement is changed before Build, and it names no shop, so CHECKOUT3 can neither
    // raise the limit nor be offered next.
    game->_generatorStaticModels["CHECKOUT3"].requirement = "GARDEN";
    Build();
    EXPECT_EQ(checkouts->GetCurrentMaxCashiers(), 2);
    EXPECT_EQ(checkouts->GetFirstRequerimentForNextCheckout()->id, "CHECKOUT4");
}

} // namespace
