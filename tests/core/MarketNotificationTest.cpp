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
    save().money = 1000.0;
    const double price = view->QuoteLevelUp("FRUIT").chargedPrice;
    ASSERT_TRUE(view->LevelUpGenerator("FRUIT", false));
    EXPECT_EQ(heard, (std::vector<double>{250.0, 275.0, 1000.0 - price})) << "a payment is a change too";
    view->notice.RemoveEvent("TEST");
    view->ModifyMoney(1.0);
    EXPECT_EQ(heard.size(), 3u);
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
    notice.SendMoneyNotice(2.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "D"}));
}

} // namespace
