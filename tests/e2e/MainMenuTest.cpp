/*
 * Plays the interface through the running game: tests set state directly or tap a market zone, let
 * frames pass, then read labels, markers, payments or the stored save. The fixture has already
 * opened the game and run its first second, so each test starts from a settled main menu. Changes
 * made from a test show only after the next frame, which is why a frame is run before the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MenuFixture.h"
#include "common/LocalizedText.h"
#include "platform/ui/Label.h"
#include "simulation/VendingMachineController.h"
#include "ui/MainMenu.h"
#include "ui/UISystem.h"
#include "ui/UniversalProgress.h"

namespace {

class MainMenuTest : public MenuFixture {
protected:
    MainMenu& Main() { return *UISystem::instance->_mainMenu; }
    void BoostFor(int seconds) {
        // The boost is stored as an end time, not a duration, so 0 seconds puts the end at the
        // present moment and stops a running boost.
        GamePlaySytem::BuffCd.finishVideoPowerUpTimer = GamePlaySytem::instance->NowTime() + seconds;
    }
};

// The main menu's refresh switches the video doubling on and off, also while another menu hides it.
TEST_F(MainMenuTest, TheVideoBoostDoublesPaymentsExactlyWhileItsTimeRuns) {
    BoostFor(90);
    Frames(1);
    EXPECT_EQ(Main()._multiplierTimeLeftLabel->text, "1" + LocalizedText("CM_MINUTE_SHORT", "COMMON") +
                                                         " 30" + LocalizedText("CM_SECOND_SHORT", "COMMON"));
    // The marker named inactive is the one shown while the boost runs; the one named active
    // appears once it has ended.
    EXPECT_TRUE(Main()._multiplierMarkerInactive->activeSelf());
    EXPECT_FALSE(Main()._multiplierMarkerActive->activeSelf());
    EXPECT_DOUBLE_EQ(MarketSystem::_instance->PaymentFor(10.0), 20.0);

    ASSERT_TRUE(TapZone("FRUIT"));
    // Waits until the main menu's object is really switched off; otherwise the boost would end
    // while the menu is still visible and the hidden case would go untested.
    ASSERT_TRUE(RunUntil([&] { return MenuOpen() && !Main().gameObject()->activeSelf(); }, 2.0));
    BoostFor(0);
    Frames(1);
    EXPECT_DOUBLE_EQ(MarketSystem::_instance->PaymentFor(10.0), 10.0) << "the boost ended behind the menu";
    EXPECT_TRUE(Main()._multiplierMarkerActive->activeSelf());
}

TEST_F(MainMenuTest, TheHudShowsMoneyIncomeAndGemsInShortForm) {
    View().gems(2500000);
    // ModifyMoney takes a change, so the current balance is subtracted to land on exactly 1234567,
    // shown as "1.23" and "M" in two labels.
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
    // The key is queued as input and handled in the next frame.
    engine->input().keys.push_back(KeyEvent{KeyEvent::Key::Escape});
    Frames(1);
    Seconds(1.0);
    EXPECT_TRUE(MenuOpen());
    // Loading before pending saves are finished could read an older state.
    GamePlaySytem::instance->_saveSystem->WaitForSaves();
    const auto saved = GamePlaySytem::instance->_saveSystem->LoadLocalSave();
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->money, money);
}

} // namespace

namespace {

class TimedRewardBarTest : public MenuFixture {};

// A collected vending machine refills under a bar over it, which the interface draws.
TEST_F(TimedRewardBarTest, ARefillingVendingMachineShowsItsBar) {
    std::vector<VendingMachineController*> machines;
    for (Transform* root : engine->scene().RootTransforms()) {
        for (auto* machine : root->gameObject()->GetComponentsInChildren<VendingMachineController>())
            machines.push_back(machine);
    }
    ASSERT_FALSE(machines.empty());
    VendingMachineController* machine = machines.front();
    // Marks the reward as ready, so the test need not wait for it.
    machine->canGet = true;
    machine->GetReward();
    Frames(1);
    const auto& bars = UISystem::instance->_universalProgress->datas;
    // Entries can be unused, so a matching target alone does not prove that a bar is shown.
    const bool shown = std::any_of(bars.begin(), bars.end(), [&](const ProgressData& bar) {
        return bar.used && bar.target == machine->gameObject();
    });
    EXPECT_TRUE(shown);
}

} // namespace
