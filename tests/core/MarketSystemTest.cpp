/*
 * Pays money, tips and gems into the market and checks how much reaches the balance, the last
 * payment and the income of the running minute. CheckOut applies the bonuses and the mouse debuff,
 * and AddTip then builds on the payment that CheckOut left behind.
 */
#include <gtest/gtest.h>

#include <limits>

#include "MarketFixture.h"

namespace {

using MarketSystemTest = MarketFixture;

TEST_F(MarketSystemTest, APaymentCarriesTheCityEarningAndTheVideoDoubling) {
    Build();
    const struct {
        float cityEarning;
        float doubleMoney;
        double pay;
    } cases[] = {{0.0f, 0.0f, 100.0}, {0.2f, 0.0f, 120.0}, {0.0f, 1.0f, 200.0}, {0.2f, 1.0f, 240.0}};
    // The two bonuses multiply: 100 * 1.2 * 2 is 240, where adding them would give 220. The
    // balance keeps growing from case to case, so each case compares differences.
    for (const auto& c : cases) {
        game->_increaseCityEarning = c.cityEarning;
        game->_doubleMoney = c.doubleMoney;
        const double before = view->money();
        const double minuteBefore = view->_incomeTemp;
        market->CheckOut(100.0, Vector3(0.0f));
        EXPECT_NEAR(market->lastMoney, c.pay, 1e-4);
        EXPECT_NEAR(view->money() - before, c.pay, 1e-4);
        EXPECT_NEAR(view->_incomeTemp - minuteBefore, c.pay, 1e-4);
    }
}

TEST_F(MarketSystemTest, MiceCutThePayment) {
    Build();
    AttachRandomEventCtrl();
    StartTestEvent(RandomEventCtrl::kMouse);
    const float mice = game->_eventCtrl->CheckDebuff(RandomEventCtrl::kMouse);
    // A factor of 1 would let the check below pass without any debuff at work.
    ASSERT_LT(mice, 1.0f);
    market->CheckOut(100.0, Vector3(0.0f));
    EXPECT_DOUBLE_EQ(market->lastMoney, 100.0 * mice);
}

TEST_F(MarketSystemTest, TheUsherTipsAboutOneCustomerInFiveWithFivePercentOfTheLastPayment) {
    Build();
    market->CheckOut(1000.0, Vector3(0.0f));
    const double afterPayment = view->money();
    market->AddTip();
    EXPECT_EQ(view->money(), afterPayment) << "no usher, no tip";

    game->_unlockUsher = true;
    constexpr int kCustomers = 20000;
    int tips = 0;
    for (int i = 0; i < kCustomers; ++i) {
        const double before = view->money();
        market->AddTip();
        if (view->money() == before) continue;
        ++tips;
        // Each tip is 5 % of 1000. A tip does not become the last payment itself, or the next one
        // would be only 2.5.
        EXPECT_NEAR(view->money() - before, 50.0, 1e-5);
    }
    EXPECT_NEAR(static_cast<double>(tips) / kCustomers, 0.21, 0.015);
    EXPECT_EQ(view->_incomeTemp, 1000.0) << "tips are not income of the minute";
}

TEST_F(MarketSystemTest, GemsNeverWrapAround) {
    Build();
    market->AddGems(5);
    EXPECT_EQ(view->gems(), 25);
    // The balance is 25 here, so a plain int sum would overflow; it stops at the maximum instead.
    market->AddGems(std::numeric_limits<int>::max());
    EXPECT_EQ(view->gems(), std::numeric_limits<int>::max());
}

} // namespace
