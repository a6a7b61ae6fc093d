/*
 * Compares what a PurchaseQuote promises with what the matching purchase then does. A quote
 * carries the shown price, the price really charged, whether there is something to buy and whether
 * the balance suffices. One table runs every listed purchase just below, at and just above its
 * price, and another lists the cases where nothing is for sale. The remaining tests cover hires,
 * research, a lot already paid for, and fixed prices in money or gems.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MarketFixture.h"
#include "meta/AchievementProgress.h"
#include "simulation/TaskQueue.h"

namespace {

using PurchaseQuoteTest = MarketFixture;

// One purchase as a menu offers it: its quote and the operation that buys it.
struct Purchase {
    std::string name;
    // Both functions receive the view as an argument, so one entry can be used with every market
    // the test builds.
    std::function<PurchaseQuote(MarketView&)> quote;
    std::function<bool(MarketView&)> buy;
    // The balance must be above the price, not only reach it.
    bool needsMoreThanPrice;
    // Shown price less the research discount the fixture owns (both discounts are 20 %).
    double chargedShare;
};

// Lists the purchases with the rule each one follows. Hires and the bigger lot need more than the
// price, the others are content with the exact price, and the three with a share of 0.8 are
// charged less than they show.
std::vector<Purchase> Purchases() {
    return {
        {"shop level", [](MarketView& v) { return v.QuoteLevelUp("FRUIT"); },
         [](MarketView& v) { return v.LevelUpGenerator("FRUIT", false); }, false, 1.0},
        {"checkout level", [](MarketView& v) { return v.QuoteLevelUp("CHECKOUT1"); },
         [](MarketView& v) { return v.LevelUpGenerator("CHECKOUT1", false); }, false, 1.0},
        {"employee", [](MarketView& v) { return v.QuoteEmployee("FRUIT"); },
         [](MarketView& v) { return v.BuyEmployeeToGenerator("FRUIT"); }, true, 0.8},
        {"shop research", [](MarketView& v) { return v.QuoteResearch("FRUIT"); },
         [](MarketView& v) { return v.LevelUpResearch("FRUIT"); }, false, 1.0},
        {"parking research", [](MarketView& v) { return v.QuoteResearch("PARKING"); },
         [](MarketView& v) { return v.LevelUpResearch("PARKING"); }, false, 1.0},
        {"checkout opening", [](MarketView& v) { return v.QuoteCheckout("CHECKOUT2"); },
         [](MarketView& v) { return v.UpgradeCheckout("CHECKOUT2"); }, false, 0.8},
        {"next shop", [](MarketView& v) { return v.QuoteNextShop(); },
         [](MarketView& v) { return v.BuildNextShop(); }, false, 1.0},
        {"bigger lot", [](MarketView& v) { return v.QuoteParking(); },
         [](MarketView& v) { return v.BuyEmployeeToGenerator("PARKING"); }, true, 0.8},
    };
}

// Adds up the progress of all achievements, so a purchase counted under any of them changes the
// sum.
int TotalAchievementProgress(const AchievementCtrl& achievements) {
    int total = 0;
    for (const AchievementProgress& entry : achievements.achvProg)
        total += entry.progress;
    return total;
}

// Each purchase judges the money by its own rule, and the quote says exactly what the purchase then does:
// usable means bought, and the charge is the quoted one.
TEST_F(PurchaseQuoteTest, TheQuoteDecidesEveryPurchaseAtThePriceAndAroundIt) {
    for (const Purchase& purchase : Purchases()) {
        for (const double offset : {-0.01, 0.0, 0.01}) {
            SCOPED_TRACE(purchase.name + " with the price " + std::to_string(offset) + " away");
            // Every offset gets a fresh market, since a purchase that succeeded would change the
            // next price.
            Build();
            game->_reduceSalaryCost = 0.2f;
            game->_reduceCashierCost = 0.2f;
            // The shown price carries no discount, and it is the amount the balance is judged by.
            // The quote is taken again below, because whether it is affordable depends on the new
            // balance.
            const double price = purchase.quote(*view).shownPrice;
            ASSERT_GT(price, 0.0);
            save().money = price + offset;
            const PurchaseQuote quote = purchase.quote(*view);
            EXPECT_EQ(quote.currency, Currency::Normal);
            EXPECT_TRUE(quote.available);
            EXPECT_NEAR(quote.chargedPrice, price * purchase.chargedShare, 1e-4);
            // Only the exact price separates the two rules. An employee at 50 is refused with
            // 50.00, but with 50.01 is hired for 40, which leaves 10.01.
            const bool expected = offset > 0.0 || (offset == 0.0 && !purchase.needsMoreThanPrice);
            EXPECT_EQ(quote.affordable, expected);
            EXPECT_EQ(purchase.buy(*view), expected);
            // A refused purchase must leave the balance as it was, while a successful one takes
            // the charged price and not the shown one.
            EXPECT_NEAR(view->money(), expected ? price + offset - quote.chargedPrice : price + offset, 1e-6);
        }
    }
}

// A hire button used to be usable at the price while the hire needs more: the tap counted as a hire
// although nothing was bought.
TEST_F(PurchaseQuoteTest, AHireAtExactlyItsPriceIsNotAffordableAndCountsNothing) {
    Build();
    AchievementCtrl& achievements = AttachAchievementCtrl();
    const int progressBefore = TotalAchievementProgress(achievements);
    // The balance is set to the shown price, and the quote is then repeated so that it judges this
    // balance.
    save().money = view->QuoteEmployee("FRUIT").shownPrice;
    const PurchaseQuote quote = view->QuoteEmployee("FRUIT");
    EXPECT_TRUE(quote.available);
    EXPECT_FALSE(quote.affordable);
    EXPECT_FALSE(view->BuyEmployeeToGenerator("FRUIT"));
    EXPECT_EQ(view->money(), quote.shownPrice) << "nothing paid";
    EXPECT_EQ(Shop("FRUIT").EmployeesBought, 0);
    EXPECT_EQ(TotalAchievementProgress(achievements), progressBefore);
    // A refused hire does not write a save either.
    EXPECT_EQ(log.Count("SAVE OK"), 0);
}

TEST_F(PurchaseQuoteTest, NothingToBuyIsNeitherAvailableNorAffordable) {
    const struct {
        const char* name;
        // The change is applied to the save the market is built from, so every case starts in its
        // special state.
        std::function<void(SaveModel&)> change;
        std::function<PurchaseQuote(MarketView&)> quote;
    } cases[] = {
        {"a shop at its last level", [](SaveModel& s) { s.zones["FRUIT"].level = 100; },
         [](MarketView& v) { return v.QuoteLevelUp("FRUIT"); }},
        {"a shop not built", [](SaveModel&) {}, [](MarketView& v) { return v.QuoteLevelUp("MEAT"); }},
        {"an unknown zone", [](SaveModel&) {}, [](MarketView& v) { return v.QuoteLevelUp("GARDEN"); }},
        {"a checkout not opened", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteLevelUp("CHECKOUT2"); }},
        {"a checkout past the last", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteLevelUp("CHECKOUT9"); }},
        {"every employee hired", [](SaveModel& s) { s.zones["FRUIT"].employeesBought = 4; },
         [](MarketView& v) { return v.QuoteEmployee("FRUIT"); }},
        {"an employee for a shop not built", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteEmployee("MEAT"); }},
        {"research at its last level", [](SaveModel& s) { s.zones["FRUIT"].researchLevel = 3; },
         [](MarketView& v) { return v.QuoteResearch("FRUIT"); }},
        {"research of a shop not built", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteResearch("MEAT"); }},
        {"a checkout opened already", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteCheckout("CHECKOUT1"); }},
        {"a checkout out of its turn", [](SaveModel&) {},
         [](MarketView& v) { return v.QuoteCheckout("CHECKOUT3"); }},
        {"a checkout whose shop is not built", [](SaveModel& s) { s.zones["CHECKOUT2"].level = 1; },
         [](MarketView& v) { return v.QuoteCheckout("CHECKOUT3"); }},
        {"every shop built",
         [](SaveModel& s) {
             s.evolution = 2;
             s.zones["MEAT"].level = 1;
             s.zones["BAKERY"].level = 1;
         },
         [](MarketView& v) { return v.QuoteNextShop(); }},
        {"the last lot", [](SaveModel& s) { s.zones["PARKING"].level = 2; },
         [](MarketView& v) { return v.QuoteParking(); }},
    };
    // CHECKOUT3 is tried twice for different reasons: first while CHECKOUT2 is still closed, then
    // with CHECKOUT2 open, so that only the missing shop stands in the way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.change);
        // With this much money a refusal cannot come from the price.
        save().money = 1e12;
        const PurchaseQuote quote = c.quote(*view);
        EXPECT_FALSE(quote.available);
        EXPECT_FALSE(quote.affordable);
    }
}

TEST_F(PurchaseQuoteTest, AResearchOfAShopNotBuiltStillShowsItsFirstPrice) {
    Build();
    save().money = 1e12;
    const PurchaseQuote quote = view->QuoteResearch("MEAT");
    // The price is there for display, though the research cannot be bought while the shop is
    // missing.
    EXPECT_EQ(quote.shownPrice, 100.0);
    EXPECT_FALSE(quote.affordable);
    EXPECT_FALSE(view->LevelUpResearch("MEAT"));
    EXPECT_EQ(view->money(), 1e12);
}

TEST_F(PurchaseQuoteTest, ALotOnItsWayCannotBeBoughtTwice) {
    Build();
    save().money = 1e6;
    EXPECT_EQ(view->QuoteEmployee("PARKING").shownPrice, view->QuoteParking().shownPrice)
        << "the lot is the parking's employee";
    ASSERT_TRUE(view->BuyEmployeeToGenerator("PARKING"));
    // The amount paid for the first lot is kept, so that a second charge would show up as a
    // difference.
    const double paid = 1e6 - view->money();
    EXPECT_FALSE(view->QuoteParking().available) << "paid, waiting for the menu to close";
    EXPECT_FALSE(view->BuyEmployeeToGenerator("PARKING"));
    EXPECT_EQ(1e6 - view->money(), paid);
    // Closing the menu delivers the one lot that was paid for: level 2, and not a level more.
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    EXPECT_EQ(view->_parkingVisualModel->level, 2);
}

TEST_F(PurchaseQuoteTest, AFixedPriceNeedsTheWholePriceInItsOwnCurrency) {
    Build();
    save().money = 100.0;
    save().gems = 50;
    EXPECT_TRUE(view->QuotePrice(Currency::Premium, 50.0).affordable);
    EXPECT_FALSE(view->QuotePrice(Currency::Premium, 51.0).affordable);
    // The refused payment must not take any gems, or the exact payment of 50 on the next line
    // would fail.
    EXPECT_FALSE(view->PayPrice(Currency::Premium, 51.0));
    EXPECT_TRUE(view->PayPrice(Currency::Premium, 50.0));
    EXPECT_EQ(view->gems(), 0) << "exactly the price is enough";
    EXPECT_EQ(view->money(), 100.0) << "gems pay for gem prices only";

    // Money follows the same rule as gems: a hundredth too little is refused, and the exact price
    // empties the balance.
    EXPECT_FALSE(view->PayPrice(Currency::Normal, 100.01));
    EXPECT_TRUE(view->PayPrice(Currency::Normal, 100.0));
    EXPECT_EQ(view->money(), 0.0);
    EXPECT_FALSE(view->QuotePrice(Currency::Normal, -5.0).available) << "a negative price would give money";
    // Paying has to refuse on its own as well. Subtracting -5 would raise the balance from 0 to 5.
    EXPECT_FALSE(view->PayPrice(Currency::Normal, -5.0));
    EXPECT_EQ(view->money(), 0.0);
}

} // namespace
