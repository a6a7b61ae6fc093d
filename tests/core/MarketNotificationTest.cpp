/*
 * Registers listeners on a MarketNotification, either the one the view owns or a local one, and
 * checks which calls arrive, with what balance and at what moment. Deposits and purchases made
 * through the view or the market reach a listener with the new balance. The tests with a local
 * registry drive it through SendMoneyNotice alone, to see how repeated keys and changes made
 * during a notice affect who is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarketFixture.h"
#include "core/MarketNotification.h"

namespace {

using MarketNotificationTest = MarketFixture;

TEST_F(MarketNotificationTest, AListenerHearsEveryChangeOfTheMoneyUntilRemoved) {
    Build();
    std::vector<double> heard;
    view->notice.AddEvent("TEST", [&heard](double money) { heard.push_back(money); });
    view->ModifyMoney(50.0);
    market->AddMoney(25.0, Vector3(0.0f), false);
    // Writing the save directly tells no listener, so the list below holds three values and no
    // plain 1000.
    save().money = 1000.0;
    // The price must be read before the purchase, because a quote taken afterwards would be for
    // the following level.
    const double price = view->QuoteLevelUp("FRUIT").chargedPrice;
    ASSERT_TRUE(view->LevelUpGenerator("FRUIT", false));
    EXPECT_EQ(heard, (std::vector<double>{250.0, 275.0, 1000.0 - price})) << "a payment is a change too";
    view->notice.RemoveEvent("TEST");
    view->ModifyMoney(1.0);
    EXPECT_EQ(heard.size(), 3u);
}

// A listener judges what the player can afford next: it must see the purchase done, not half done.
TEST_F(MarketNotificationTest, AListenerSeesEachPurchaseDoneWhenItsPaymentArrives) {
    Build();
    save().money = 1e6;
    std::vector<std::string> seen;
    view->notice.AddEvent("TEST", [&](double) {
        // Each call records the whole state at that instant, so a payment announced before its
        // level or hire was applied would leave a stale number in the list.
        seen.push_back("level " + std::to_string(Shop("FRUIT").level()) + ", employees " +
                       std::to_string(Shop("FRUIT").EmployeesBought) + ", research " +
                       std::to_string(Shop("FRUIT").researchLevel) + ", evolution " +
                       std::to_string(save().evolution) + ", counters " +
                       std::to_string(checkouts->GetCurrentCountCashiers()));
    });
    ASSERT_TRUE(view->LevelUpGenerator("FRUIT", false));
    ASSERT_TRUE(view->BuyEmployeeToGenerator("FRUIT"));
    ASSERT_TRUE(view->LevelUpResearch("FRUIT"));
    ASSERT_TRUE(view->UpgradeCheckout("CHECKOUT2"));
    ASSERT_TRUE(view->BuildNextShop());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "level 2, employees 0, research 0, evolution 0, counters 1",
                        "level 2, employees 1, research 0, evolution 0, counters 1",
                        "level 2, employees 1, research 1, evolution 0, counters 1",
                        "level 2, employees 1, research 1, evolution 0, counters 2",
                        "level 2, employees 1, research 1, evolution 1, counters 2",
                    }));
}

TEST_F(MarketNotificationTest, RegisteringTwiceUnderOneKeyKeepsTheSecond) {
    MarketNotification notice;
    std::vector<std::string> heard;
    notice.AddEvent("KEY", [&heard](double) { heard.push_back("first"); });
    notice.AddEvent("KEY", [&heard](double) { heard.push_back("second"); });
    notice.SendMoneyNotice(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST_F(MarketNotificationTest, ListenersMayChangeTheRegistryWhileTheyAreCalled) {
    MarketNotification notice;
    std::vector<std::string> heard;
    // "A" removes itself and "C" during the call; "B" adds "D", which hears only the next notice.
    notice.AddEvent("A", [&](double) {
        heard.push_back("A");
        notice.RemoveEvent("A");
        notice.RemoveEvent("C");
    });
    notice.AddEvent("B", [&](double) {
        heard.push_back("B");
        notice.AddEvent("D", [&heard](double) { heard.push_back("D"); });
    });
    notice.AddEvent("C", [&heard](double) { heard.push_back("C"); });
    notice.SendMoneyNotice(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
    heard.clear();
    // B adds D a second time during this notice. D is still heard once, because the repeated key
    // replaces the entry instead of adding another.
    notice.SendMoneyNotice(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "D"}));
}

} // namespace
