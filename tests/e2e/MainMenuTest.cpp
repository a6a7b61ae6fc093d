#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "common/LocalizedText.h"
#include "platform/ui/Label.h"
#include "ui/MainMenu.h"
#include "ui/UISystem.h"

namespace {

class MainMenuTest : public MenuFixture {
protected:
    MainMenu& Main() { return *UISystem::instance->_mainMenu; }
    void BoostFor(int seconds) {
        GamePlaySytem::BuffCd.finishVideoPowerUpTimer = GamePlaySytem::instance->NowTime() + seconds;
    }
};

// The main menu's refresh switches the video doubling on and off, also while another menu hides it.
TEST_F(MainMenuTest, TheVideoBoostDoublesPaymentsExactlyWhileItsTimeRuns) {
    BoostFor(90);
    Frames(1);
    EXPECT_EQ(Main()._multiplierTimeLeftLabel->text, "1" + LocalizedText("CM_MINUTE_SHORT", "COMMON") +
                                                         " 30" + LocalizedText("CM_SECOND_SHORT", "COMMON"));
    EXPECT_TRUE(Main()._multiplierMarkerInactive->activeSelf());
    EXPECT_FALSE(Main()._multiplierMarkerActive->activeSelf());
    EXPECT_DOUBLE_EQ(MarketSystem::_instance->PaymentFor(10.0), 20.0);

    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuOpen() && !Main().gameObject()->activeSelf(); }, 2.0));
    BoostFor(0);
    Frames(1);
    EXPECT_DOUBLE_EQ(MarketSystem::_instance->PaymentFor(10.0), 10.0) << "the boost ended behind the menu";
    EXPECT_TRUE(Main()._multiplierMarkerActive->activeSelf());
}

TEST_F(MainMenuTest, TheHudShowsMoneyIncomeAndGemsInShortForm) {
    View().gems(2500000);
    View().ModifyMoney(1234567.0 - View().money());
    Frames(1);
    UISystem& menus = *UISystem::instance;
    EXPECT_EQ(menus._preminumLabel->text, "3M");
    EXPECT_EQ(menus._moneyLabel->text, "1.23");
    EXPECT_EQ(menus._moneyUnitLabel->text, "M");
    EXPECT_NE(menus._profitsPerMinuteLabel->text.find("2.00"), std::string::npos)
        << menus._profitsPerMinuteLabel->text;
}

} // namespace

namespace {

class BackKeyTest : public MenuFixture {};

// The device's back key saves the game and leaves the open menu open.
TEST_F(BackKeyTest, TheBackKeySavesAndLeavesTheMenuOpen) {
    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
    View().ModifyMoney(1234.0);
    const double money = View().money();
    engine->input().keys.push_back(KeyEvent{KeyEvent::Key::Escape});
    Frames(1);
    Seconds(1.0);
    EXPECT_TRUE(MenuOpen());
    GamePlaySytem::instance->_saveSystem->WaitForSaves();
    const auto saved = GamePlaySytem::instance->_saveSystem->LoadLocalSave();
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->money, money);
}

} // namespace
