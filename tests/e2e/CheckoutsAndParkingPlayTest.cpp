#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "meta/AchievementCtrl.h"
#include "meta/ParkingFeeContent.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/CheckoutsMenu.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/ParkingUpgradeDisplayer.h"
#include "ui/UISystem.h"

namespace {

// The checkouts, the parking lot and the fee booth played as a player plays them: a tap on each in the
// world, one purchase in each menu, and its back button. The money is what came in less what was paid, and
// the gems are the start less the fee level.
class CheckoutsAndParkingPlayTest : public MenuFixture {
protected:
    CheckoutsAndParkingPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    bool Settled(MarketMenu* menu) {
        return UISystem::instance->CurrentMenu == menu && !UISystem::instance->IsMenuTransitioning;
    }
    bool Closed() { return !MenuOpen() && !UISystem::instance->IsMenuTransitioning; }
    double Net(const RunStatistics& before) {
        return (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    }
    void Close(const std::string& menuPath) {
        ASSERT_TRUE(TapElement(menuPath + "/Header/BackButton"));
        ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0)) << menuPath;
    }
};

TEST_F(CheckoutsAndParkingPlayTest, OnePurchaseInEachMenuFollowsTheEconomy) {
    UISystem& menus = *UISystem::instance;
    const RunStatistics start = Statistics();
    const double startMoney = View().money();
    const int startGems = View().gems();
    View().ModifyMoney(1000.0);
    double given = 1000.0;

    // The checkouts: a level for the first counter.
    ASSERT_TRUE(TapZone("CHECKOUT1"));
    ASSERT_TRUE(RunUntil([&] { return Settled(menus._checkoutsMenu); }, 2.0)) << "a tap on the checkout";
    Seconds(0.5);
    CheckoutModel& counter = *View().checkOutSystem->checkOutList[0];
    const int level = counter.level;
    const double levelPrice = View().QuoteLevelUp("CHECKOUT1").chargedPrice;
    RunStatistics before = Statistics();
    GameObject* row = menus._checkoutsMenu->_upgradeSlots[0]->gameObject();
    Tap(CentreOf(row->transform().Find("UpgradeButton")->gameObject()));
    EXPECT_EQ(counter.level, level + 1);
    EXPECT_NEAR(Statistics().purchases - before.purchases, levelPrice, 1e-6);
    Close("UI/Menus/CheckoutsMenu");

    // The lot: a research level, then the bigger lot, which closes the menu.
    ASSERT_TRUE(TapZone("PARKING"));
    ASSERT_TRUE(RunUntil([&] { return Settled(menus._parkingMenu); }, 2.0)) << "a tap on the lot";
    const int research = View()._parkingVisualModel->researchLevel;
    ASSERT_TRUE(TapElement("UI/Menus/ParkingMenu/Research/Row/UpgradeButton"));
    EXPECT_EQ(View()._parkingVisualModel->researchLevel, research + 1);
    const int lotLevel = View()._parkingVisualModel->level;
    View().ModifyMoney(View().QuoteParking().shownPrice);
    given += View().QuoteParking().shownPrice;
    Frames(1);
    ASSERT_TRUE(
        TapElement(std::string("UI/Menus/ParkingMenu/Upgrade/") + ParkingUpgradeDisplayer::kButtonName));
    ASSERT_TRUE(RunUntil([&] { return Closed() && View()._parkingVisualModel->level == lotLevel + 1; }, 10.0))
        << "the bought lot closes the menu and is built";

    // The fee booth: one fee level for gems.
    GameObject* booth = ParkingFeeContent::instance->gameObject();
    CameraMovementController::MoveCamera(&booth->transform(), 0.0f);
    Frames(1);
    ASSERT_TRUE(TapWorld(booth->transform().TransformPoint(booth->GetComponent<BoxCollider>()->center)));
    ASSERT_TRUE(RunUntil([&] { return Settled(menus._parkingManagerMenu); }, 2.0))
        << "a tap on the fee booth";
    const int feeLevel = menus._parkingManagerMenu->currentLv;
    ASSERT_TRUE(TapElement("UI/Menus/ParkingManagerMenu/Content/UpgradeButton"));
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::ParkingFeeLv.name, 0), feeLevel + 1);
    Close("UI/Menus/ParkingManagerMenu");

    // The money the test gave is in the ledger too.
    EXPECT_NEAR(View().money(), startMoney + Net(start), 1e-6);
    EXPECT_GE(Statistics().credited - start.credited, given);
    EXPECT_EQ(View().gems(), startGems - ParkingManagerMenu::cost);
    EXPECT_TRUE(FindByPath("UI/MainColumn/MainMenu")->activeSelf());
}

} // namespace
