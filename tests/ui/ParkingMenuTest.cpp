/*
 * Opens the parking menu with a tap on the lot and checks its figures, its upgrade and its
 * research row. A lot upgrade spends money, counts towards an achievement, closes the menu and
 * only then replaces the lot, whereas a research level is bought with the menu left as it is.
 * Tests set the balance to amounts around the price and tap the real buttons. The occupancy text
 * is checked on its own first, without starting the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/LocalizedText.h"
#include "e2e/MenuFixture.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/ParkingCurrentLevelDisplayer.h"
#include "ui/ParkingMenu.h"
#include "ui/ParkingResearchDisplayer.h"
#include "ui/ParkingUpgradeDisplayer.h"
#include "ui/UISystem.h"

namespace {

TEST(ParkingOccupancyTest, TheShareOfSpacesTakenIsAWholePercentage) {
    struct Case {
        int total;
        int available;
        const char* shown;
    };
    // The share is taken spaces over all spaces, rounded to the nearest whole: 20 with 5 free
    // gives 15 / 20 = 75%, and 3 with 1 free gives 66.7, shown as 67%. A lot without spaces gives
    // 0% and must not divide by zero.
    for (const Case& c : {Case{20, 5, "75%"}, Case{20, 20, "0%"}, Case{20, 0, "100%"}, Case{3, 1, "67%"},
                          Case{3, 2, "33%"}, Case{0, 0, "0%"}}) {
        EXPECT_EQ(ParkingCurrentLevelDisplayer::OccupancyText(c.total, c.available), c.shown)
            << c.available << " of " << c.total << " free";
    }
}

// The parking menu in the real game, opened by a tap on the lot.
class ParkingMenuTest : public MenuFixture {
protected:
    static constexpr const char* kMenuPath = "UI/Menus/ParkingMenu";
    static inline const std::string kUpgradeButton =
        std::string(kMenuPath) + "/Upgrade/" + ParkingUpgradeDisplayer::kButtonName;

    ParkingMenuTest() {
        // Progress is stored as one step past the tutorial's first part before any test taps the
        // lot.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    ParkingMenu& Menu() { return *UISystem::instance->_parkingMenu; }
    // The lot is looked up on each call and not kept, because an upgrade puts a new one in its
    // place.
    ParkingVisualModel& Lot() { return *View()._parkingVisualModel; }
    ButtonPriceReactive& UpgradeButton() { return *Menu()._upgradeDisplayer->_upgradeButton; }
    bool MenuSettled() {
        return UISystem::instance->CurrentMenu == &Menu() && !UISystem::instance->IsMenuTransitioning;
    }
    void OpenByTap() {
        ASSERT_TRUE(TapZone("PARKING"));
        ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0)) << "a tap on the lot opens its menu";
    }
    // Upgrades are counted by the achievement's progress, so a purchase that is refused must leave
    // this number unchanged.
    int Upgrades() {
        return GamePlaySytem::instance->_achvCtrl->achvProg[ParkingUpgradeDisplayer::kUpgradeAchievement]
            .progress;
    }
};

TEST_F(ParkingMenuTest, ShowsTheLotItsSpacesAndHowFullItIs) {
    OpenByTap();
    // The menu must point at the very lot the view holds, not at a copy whose figures could fall
    // behind.
    EXPECT_EQ(Menu().Parking, &Lot());
    ParkingCurrentLevelDisplayer& current = *Menu()._currentLevelDisplayer;
    EXPECT_EQ(current._levelLabel->text, std::to_string(Lot().level));
    EXPECT_EQ(current._slotsLabel->text, std::to_string(Lot().GetTotalParkingSlots()));
    EXPECT_EQ(current._occupancyLabel->text, ParkingCurrentLevelDisplayer::OccupancyText(
                                                 Lot().GetTotalParkingSlots(), Lot().GetAvailableSlots()));
    EXPECT_EQ(Menu()._titleLabel->text, LocalizedText("PARKING", "SHOPS"));
    EXPECT_EQ(current._descriptionLabel->text, LocalizedText("PARKING_DESCRIPTION", "SHOPS"));
}

// A bigger lot needs more money than its price: at the price and one unit short the button is unusable, and
// a tap buys nothing, counts nothing and leaves the menu open.
TEST_F(ParkingMenuTest, TheUpgradeIsUsableExactlyWhenItIsBought) {
    OpenByTap();
    const int level = Lot().level;
    const int upgrades = Upgrades();
    const double price = View().QuoteParking().shownPrice;
    ASSERT_GT(price, 0.0);
    // For a price of 500 the loop tries 499 and 500 and both are refused. The unit added after it
    // makes 501, the first balance that buys.
    for (const double money : {price - 1.0, price}) {
        View().ModifyMoney(money - View().money());
        Frames(1);
        EXPECT_FALSE(UpgradeButton().interactable) << "with " << money << " for " << price;
        ASSERT_TRUE(TapElement(kUpgradeButton));
        // Two frames give a wrongly accepted tap time to show up in the money or in the menu's
        // state.
        Frames(2);
        EXPECT_EQ(View().money(), money);
        EXPECT_EQ(Upgrades(), upgrades);
        EXPECT_TRUE(MenuSettled()) << "the menu stays open";
    }

    View().ModifyMoney(1.0);
    Frames(1);
    EXPECT_TRUE(UpgradeButton().interactable);
    const RunStatistics before = Statistics();
    // The charge is read before the tap, while the quote still belongs to this upgrade and not to
    // the next level.
    const double charged = View().QuoteParking().chargedPrice;
    ASSERT_TRUE(TapElement(kUpgradeButton));
    EXPECT_EQ(Upgrades(), upgrades + 1);
    EXPECT_NEAR(Statistics().purchases - before.purchases, charged, 1e-6);
    // The order matters here: the menu lets go of its events first, which stops further presses,
    // then slides away, and the lot is rebuilt after that.
    EXPECT_FALSE(Menu().IsSubscribedToEvents) << "a bought lot closes the menu at once";
    EXPECT_TRUE(UISystem::instance->IsMenuTransitioning);
    // The pointer is tested before Lot() dereferences it, since the lot is being replaced while
    // this condition is polled.
    ASSERT_TRUE(RunUntil([&] { return View()._parkingVisualModel && Lot().level == level + 1; }, 10.0))
        << "the bigger lot is built once the menu is closed";
    EXPECT_FALSE(MenuOpen());
}

TEST_F(ParkingMenuTest, TheLastLotShowsTheMaximumAndCannotBePressed) {
    // A level equal to the number of price entries has no next step to buy. It is set before the
    // menu opens, so the menu is drawn for the last lot from the start.
    Lot().level = static_cast<int>(Lot()._dataModel->employeePrice.size());
    ASSERT_FALSE(Lot().canUpgrade());
    // With this much money only the level can be what disables the button.
    View().ModifyMoney(1e12);
    OpenByTap();
    EXPECT_FALSE(UpgradeButton().interactable);
    EXPECT_TRUE(UpgradeButton()._maxArea->activeSelf());
    const double money = View().money();
    const int upgrades = Upgrades();
    ASSERT_TRUE(TapElement(kUpgradeButton));
    EXPECT_EQ(View().money(), money);
    EXPECT_EQ(Upgrades(), upgrades);
    EXPECT_TRUE(MenuSettled());
}

TEST_F(ParkingMenuTest, AResearchLevelIsBoughtWithoutProgress) {
    OpenByTap();
    MissionController& missions = *GamePlaySytem::instance->_missionCtrl;
    // Mission progress is noted before the purchase, because research, unlike other spending a
    // player might do, must not move it.
    const int progress = missions.mProgress;
    const int research = Lot().researchLevel;
    // Here the exact price is enough and leaves 0, while the lot upgrade needs more than its
    // price.
    View().ModifyMoney(View().QuoteResearch("PARKING").shownPrice - View().money());
    Frames(1);
    ParkingResearchDisplayer& row = *Menu()._parkingResearch;
    int purchased = 0;
    // Counting the calls, rather than setting a flag, would also reveal a purchase announced
    // twice.
    row.OnPurchased.AddListener([&] { ++purchased; });
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Research/Row/UpgradeButton"));
    EXPECT_EQ(Lot().researchLevel, research + 1);
    EXPECT_EQ(row._levelLabel->text, std::to_string(research + 1));
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(missions.mProgress, progress);
    EXPECT_EQ(View().money(), 0.0);
}

TEST_F(ParkingMenuTest, ClosingStopsTheButtonsUntilTheNextOpening) {
    OpenByTap();
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Header/BackButton"));
    // The buttons are tried only after the menu has finished closing, when its handlers should be
    // detached.
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
    // The money arrives after the close, so a handler still attached could afford to buy and would
    // change the balance.
    View().ModifyMoney(1e9);
    const double money = View().money();
    // The click events are fired directly because the buttons of a closed menu cannot be reached
    // by a tap.
    Menu()._upgradeDisplayer->_upgradeButton->button->onClick.Invoke();
    Menu()._parkingResearch->_upgradeButton->onClick.Invoke();
    EXPECT_EQ(View().money(), money) << "no handler is left once the menu closed";
}

} // namespace
