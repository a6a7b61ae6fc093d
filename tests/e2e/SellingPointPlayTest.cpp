#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/SellingPointHireEmployeesDisplayer.h"
#include "ui/SellingPointMenu.h"
#include "ui/SellingPointUpgradeDisplayer.h"
#include "ui/UISystem.h"

namespace {

// The fruit shop's menu played as a player plays it: a tap on the shop, level-ups held down until the money
// runs out, a hire, a research level, and the close. Every number follows the economy: the levels bought are
// the prices paid, and the money is what came in less those prices.
class SellingPointPlayTest : public MenuFixture {
protected:
    SellingPointPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    SellingPointMenu& Menu() { return *UISystem::instance->_sellingPointMenu; }
    static constexpr const char* kMenuPath = "UI/Menus/SellingPointMenu";
    bool MenuSettled() {
        return UISystem::instance->CurrentMenu == &Menu() && !UISystem::instance->IsMenuTransitioning;
    }
    GameObject* Element(const std::string& path) { return FindByPath(std::string(kMenuPath) + "/" + path); }
    // The money that came in and went out since `before`.
    double Net(const RunStatistics& before) {
        return (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    }
};

TEST_F(SellingPointPlayTest, LevelUpsHireAndResearchFollowTheEconomy) {
    GeneratorModel* fruit = View().FindModel("FRUIT");
    ASSERT_NE(fruit, nullptr);
    // Money for the levels up to two short of the next product (whose new look would close the menu), and
    // half of the next one.
    double levelsMoney = 0.0;
    for (int level = fruit->level(); level < fruit->LevelForNextProduct() - 2; ++level)
        levelsMoney += fruit->GetLevelUpPrice(level);
    levelsMoney += fruit->GetLevelUpPrice(fruit->LevelForNextProduct() - 2) * 0.5;
    View().ModifyMoney(levelsMoney - View().money());
    MissionController& missions = *GamePlaySytem::instance->_missionCtrl;
    missions.mId.insert(missions.mId.begin(), MissionController::kShopLevelMission);
    missions.mProgress = 0;
    AchievementCtrl& achievements = *GamePlaySytem::instance->_achvCtrl;
    const int hires = achievements.achvProg[SellingPointHireEmployeesDisplayer::kHireAchievement].progress;
    const int researches =
        achievements.achvProg[OfficeManagerResearchDisplayer::kResearchAchievement].progress;

    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0)) << "a tap on the shop opens its menu";
    EXPECT_EQ(Menu().Model, fruit);

    // Level-ups, held until the money runs out.
    const int startLevel = fruit->level();
    RunStatistics before = Statistics();
    const double startMoney = View().money();
    GameObject* upgrade = Element("Upgrade/" + std::string(SellingPointUpgradeDisplayer::kButtonName));
    ASSERT_NE(upgrade, nullptr);
    Pointer(0, PointerEvent::Phase::Down, CentreOf(upgrade));
    ASSERT_TRUE(RunUntil([&] { return !View().QuoteLevelUp("FRUIT").affordable; }, 60.0))
        << "level " << fruit->level() << " money " << View().money() << " pressed "
        << upgrade->GetComponent<MarketButton>()->IsPressedDown << " usable "
        << upgrade->GetComponent<MarketButton>()->interactable() << " at " << CentreOf(upgrade).x << ","
        << CentreOf(upgrade).y;
    Frames(2);
    EXPECT_FALSE(upgrade->GetComponent<MarketButton>()->IsPressedDown) << "the button let go by itself";
    Pointer(0, PointerEvent::Phase::Up, CentreOf(upgrade));
    Frames(1);
    const int levels = fruit->level() - startLevel;
    ASSERT_GT(levels, 4);
    EXPECT_TRUE(MenuSettled()) << "no new product yet: the menu stays open";
    double paid = 0.0;
    for (int level = startLevel; level < fruit->level(); ++level)
        paid += fruit->GetLevelUpPrice(level);
    EXPECT_NEAR(Statistics().purchases - before.purchases, paid, 1e-6);
    EXPECT_NEAR(View().money(), startMoney + Net(before), 1e-6);
    EXPECT_LT(View().money(), fruit->GetLevelUpPrice()) << "not enough for one more";
    EXPECT_EQ(missions.mProgress,
              std::min(levels, missions.mList[MissionController::kShopLevelMission].condition))
        << "each level bought counts for the level-up mission";
    EXPECT_EQ(Element("CurrentLevel/Product/LevelBadge/Level")->GetComponent<Label>()->text,
              std::to_string(fruit->level()))
        << "the menu shows the new level at once";

    // A hire, with money for it; the button needs more than the price.
    const int employees = fruit->EmployeesBought;
    View().ModifyMoney(View().QuoteEmployee("FRUIT").shownPrice + 1.0);
    before = Statistics();
    const double hirePrice = View().QuoteEmployee("FRUIT").chargedPrice;
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Hire/HireButton"));
    EXPECT_EQ(fruit->EmployeesBought, employees + 1);
    EXPECT_NEAR(Statistics().purchases - before.purchases, hirePrice, 1e-6);
    EXPECT_EQ(achievements.achvProg[SellingPointHireEmployeesDisplayer::kHireAchievement].progress,
              hires + 1);

    // The hire button is refused without the money: no purchase, no progress.
    View().ModifyMoney(-View().money());
    Frames(1);
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Hire/HireButton"));
    EXPECT_EQ(fruit->EmployeesBought, employees + 1);
    EXPECT_EQ(achievements.achvProg[SellingPointHireEmployeesDisplayer::kHireAchievement].progress,
              hires + 1);

    // A research level.
    const int research = fruit->researchLevel;
    View().ModifyMoney(View().QuoteResearch("FRUIT").shownPrice);
    Frames(1);
    before = Statistics();
    const double researchPrice = View().QuoteResearch("FRUIT").chargedPrice;
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Research/Row/UpgradeButton"));
    EXPECT_EQ(fruit->researchLevel, research + 1);
    EXPECT_NEAR(Statistics().purchases - before.purchases, researchPrice, 1e-6);
    EXPECT_EQ(achievements.achvProg[OfficeManagerResearchDisplayer::kResearchAchievement].progress,
              researches + 1);

    // The back button closes the menu and the main menu comes back.
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
    EXPECT_FALSE(FindByPath(kMenuPath)->activeSelf());
    EXPECT_TRUE(FindByPath("UI/MainColumn/MainMenu")->activeSelf());
}

TEST_F(SellingPointPlayTest, ALevelUpOneUnitShortChangesNothing) {
    GeneratorModel* fruit = View().FindModel("FRUIT");
    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0));
    MissionController& missions = *GamePlaySytem::instance->_missionCtrl;
    missions.mId.insert(missions.mId.begin(), MissionController::kShopLevelMission);
    missions.mProgress = 0;
    View().ModifyMoney(fruit->GetLevelUpPrice() - 1.0 - View().money());
    Frames(1);
    const int level = fruit->level();
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Upgrade/" + SellingPointUpgradeDisplayer::kButtonName));
    EXPECT_EQ(fruit->level(), level);
    EXPECT_EQ(missions.mProgress, 0);
    EXPECT_FALSE(Element("Upgrade/UpgradeProductButton")->GetComponent<ButtonPriceReactive>()->interactable);
}

} // namespace

// The level that brings the next product closes the menu and builds the shop's new look; a player who taps
// the shop again while it goes up sees the menu of the new model once it stands, never the one taken down.
TEST_F(SellingPointPlayTest, TheMenuOpenedWhileTheNewLookGoesUpFollowsTheNewModel) {
    GeneratorModel* fruit = View().FindModel("FRUIT");
    ASSERT_NE(fruit, nullptr);
    fruit->level(fruit->LevelForNextProduct() - 1);
    View().ModifyMoney(fruit->GetLevelUpPrice() * 2.0);
    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0));
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Upgrade/" + SellingPointUpgradeDisplayer::kButtonName));
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0))
        << "the new product closes the menu";

    ASSERT_TRUE(TapZone("FRUIT"));
    ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0)) << "the shop opens while its new look goes up";
    ASSERT_TRUE(RunUntil([&] { return View().FindModel("FRUIT") != fruit; }, 10.0)) << "the new look stands";
    Frames(3);
    EXPECT_EQ(Menu().Model, View().FindModel("FRUIT"));
    EXPECT_EQ(Element("CurrentLevel/Product/LevelBadge/Level")->GetComponent<Label>()->text,
              std::to_string(View().FindModel("FRUIT")->level()));
}
