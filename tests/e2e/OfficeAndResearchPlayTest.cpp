/*
 * Plays the office menu and the premium research menu in a running game: building a shop, taking
 * the free gems, buying levels and researches, and closing again. Tests open a menu by a tap or a
 * direct call and wait until its transition ends. They then buy and compare the widgets, the
 * world, the stored preferences and the balance. Balances are often set to exactly the price or
 * just short of it, so the edge of what can be afforded is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "core/GeneratorStaticModel.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/TaskQueue.h"
#include "ui/EpicResearchWidget.h"
#include "ui/MarketButton.h"
#include "ui/OfficeFreeGems.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/PremiumResearchesMenu.h"
#include "ui/UISystem.h"

namespace {

// The office and the premium researches played as a player plays them: a tap on the office or
// on the tools button, a purchase in each, and the close. Money and gems are the start plus what
// came in less what was paid.
class OfficeAndResearchPlayTest : public MenuFixture {
protected:
    OfficeAndResearchPlayTest() {
        // Stored as past the tutorial's last step, in the constructor, so it is in place before
        // gtest calls SetUp.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
    }

    static constexpr const char* kOfficePath = "UI/Menus/OfficeManagerMenu";
    static constexpr const char* kResearchPath = "UI/Menus/PremiumResearchesMenu";
    OfficeManagerMenu& Office() { return *UISystem::instance->_officeManagerMenu; }
    PremiumResearchesMenu& Research() { return *UISystem::instance->_preminumResearchMenu; }
    bool Settled(MarketMenu& menu) {
        return UISystem::instance->CurrentMenu == &menu && !UISystem::instance->IsMenuTransitioning;
    }
    // No current menu is not enough: the closing transition must have ended too, or the next tap
    // could come while the menu is still leaving.
    bool Closed() { return !UISystem::instance->CurrentMenu && !UISystem::instance->IsMenuTransitioning; }
    // Returns null for an unknown id. Several callers dereference the result at once, so an id
    // that is no longer listed would crash those tests instead of failing them.
    EpicResearchWidget* Widget(const std::string& id) {
        for (EpicResearchWidget* widget : Research()._widgets)
            if (widget->_model.id == id) return widget;
        return nullptr;
    }
    // False if the button could not be tapped or if the menu has not settled within two seconds.
    bool OpenResearch() {
        if (!TapElement("UI/MainColumn/MainMenu/BottomDock/BottomButtons/ToolsButton")) return false;
        return RunUntil([&] { return Settled(Research()); }, 2.0);
    }
    // Everything credited less everything spent since the copy was taken; added to the earlier
    // balance it gives the expected one, whatever customers paid meanwhile.
    double Net(const RunStatistics& before) {
        return (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    }
    // Finds the component even when the office has not been opened, which the test of the gift's
    // growth relies on.
    OfficeFreeGems& Gems() {
        return *FindByPath(std::string(kOfficePath) + "/FreeGems")->GetComponent<OfficeFreeGems>();
    }
};

TEST_F(OfficeAndResearchPlayTest, TheOfficeBuildsTheNextShopAndGivesItsGems) {
    const double price = View().GetGeneratorModel("MEAT")->_dataModel->build_cost;
    // Brings the balance to the price plus 5 whatever it was: with a price of 100 and 30 in hand
    // it adds 75, which leaves 105.
    View().ModifyMoney(price - View().money() + 5.0);
    ASSERT_TRUE(TapZone("OFFICE"));
    ASSERT_TRUE(RunUntil([&] { return Settled(Office()); }, 2.0)) << "a tap on the office opens its menu";
    EXPECT_EQ(Office().SelectedTab, OfficeManagerMenu::Tab::Buildings);
    EXPECT_TRUE(FindByPath(std::string(kOfficePath) + "/Header/BuildingsAlert")->activeSelf())
        << "the next shop can be paid";

    // The build waits for the menu's closing; the shop rises as the menu leaves.
    const RunStatistics before = Statistics();
    const double money = View().money();
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Buildings/Scroll/Content/ShopMEAT/BuildMEATButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0)) << "building closes the menu";
    ASSERT_TRUE(RunUntil([&] { return View().IsBuild("MEAT"); }, 10.0));
    EXPECT_NEAR(View().money(), money + Net(before), 1e-6);
    // Purchases must rise by the price alone, so a second charge or any other purchase in this
    // span fails the test.
    EXPECT_NEAR(Statistics().purchases - before.purchases, price, 1e-6);

    // A new game's gift is 30 gems; taking it counts for the mission and the achievement.
    MissionController& missions = *GamePlaySytem::instance->_missionCtrl;
    // Put at the front of the list so that it becomes the current mission; with its progress at
    // zero, one gift must bring it to exactly 1.
    missions.mId.insert(missions.mId.begin(), OfficeFreeGems::kMission);
    missions.mProgress = 0;
    AchievementCtrl& achievements = *GamePlaySytem::instance->_achvCtrl;
    const int taken = achievements.achvProg[OfficeFreeGems::kAchievement].progress;
    const int gems = View().gems();
    ASSERT_TRUE(TapZone("OFFICE"));
    ASSERT_TRUE(RunUntil([&] { return Settled(Office()); }, 2.0));
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Tabs/Bar/FreeGemsTab"));
    Seconds(0.5);
    EXPECT_EQ(Office().SelectedTab, OfficeManagerMenu::Tab::FreeGems);
    EXPECT_EQ(Gems().gemNum_label->text, "30");
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/FreeGems/RewardButton"));
    EXPECT_EQ(View().gems(), gems + 30);
    EXPECT_EQ(missions.mProgress, 1);
    EXPECT_EQ(achievements.achvProg[OfficeFreeGems::kAchievement].progress, taken + 1);
    EXPECT_FALSE(Gems().rewardBtn->gameObject()->activeSelf()) << "the gift counts down";
    // Once the gift is taken, the label falls back to the first step of the next one.
    EXPECT_EQ(Gems().gemNum_label->text, "10");
    // A second tap on the tab shown changes nothing.
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Tabs/Bar/FreeGemsTab"));
    EXPECT_EQ(Office().SelectedTab, OfficeManagerMenu::Tab::FreeGems);
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));
    EXPECT_EQ(Office().SelectedTab, OfficeManagerMenu::Tab::Buildings) << "the office rests on its list";
}

TEST_F(OfficeAndResearchPlayTest, ReopeningTheOfficeGrantsTheGemsItShows) {
    // The last gift was taken 20 hours ago: the countdown ended 12 hours ago, 20 gems are due.
    engine->preferences().SetInt(PrefKeys::OfficeFreeGems.name, OfficeFreeGems::perReward);
    // The field holds the moment the countdown ends, not the moment of the gift. Twenty hours
    // contain two full steps of eight, so 20 gems are due although the preference above still says
    // one step.
    GamePlaySytem::BuffCd.officeFreeGemsCD = GamePlaySytem::CurrentTime() - 12 * 3600;
    // The argument opens the office on the free gems, which is why the reward button can be tapped
    // below without choosing a tab.
    UISystem::instance->ShowOfficeManagerMenu(1);
    ASSERT_TRUE(RunUntil([&] { return Settled(Office()); }, 2.0));
    Seconds(1.2);
    EXPECT_EQ(Gems().gemNum_label->text, "20");
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));

    UISystem::instance->ShowOfficeManagerMenu(1);
    ASSERT_TRUE(RunUntil([&] { return Settled(Office()); }, 2.0));
    const int gems = View().gems();
    // Read as soon as the menu settles, without the extra wait of the first opening, so the amount
    // must be right from the start.
    const std::string shown = Gems().gemNum_label->text;
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/FreeGems/RewardButton"));
    EXPECT_EQ(std::to_string(View().gems() - gems), shown) << "the tap grants what the label says";
    EXPECT_EQ(shown, "20");
}

TEST_F(OfficeAndResearchPlayTest, TheStatisticsTabBuysResearchLevels) {
    ASSERT_TRUE(TapZone("OFFICE"));
    ASSERT_TRUE(RunUntil([&] { return Settled(Office()); }, 2.0));
    ASSERT_TRUE(TapElement(std::string(kOfficePath) + "/Tabs/Bar/StatsTab"));
    Seconds(0.5);
    ASSERT_EQ(Office().SelectedTab, OfficeManagerMenu::Tab::Stats);
    // Kept as a copy from before the purchase, because the next level has its own quote.
    const PurchaseQuote quote = View().QuoteResearch("FRUIT");
    ASSERT_TRUE(quote.available);
    // Leaves exactly the shown price in hand, so having just enough must suffice.
    View().ModifyMoney(quote.shownPrice - View().money());
    AchievementCtrl& achievements = *GamePlaySytem::instance->_achvCtrl;
    const int researches =
        achievements.achvProg[OfficeManagerResearchDisplayer::kResearchAchievement].progress;
    const int level = View().FindModel("FRUIT")->researchLevel;
    const RunStatistics before = Statistics();
    // Gives the row time to take in the new balance before its button is tapped.
    Frames(2);
    ASSERT_TRUE(TapElement(std::string(kOfficePath) +
                           "/Stats/Products/Scroll/Content/ResearchFRUIT/Row/UpgradeButton"));
    EXPECT_EQ(View().FindModel("FRUIT")->researchLevel, level + 1);
    EXPECT_EQ(achievements.achvProg[OfficeManagerResearchDisplayer::kResearchAchievement].progress,
              researches + 1);
    // The balance began at the shown price, so the net change, with the purchase in it, leads to
    // what is left.
    EXPECT_NEAR(View().money(), quote.shownPrice + Net(before), 1e-6);
}

// One row of the table: full hours since the last gift and the gems that must then be offered.
struct OfferCase {
    int hoursSinceGift;
    int offered;
};

TEST_F(OfficeAndResearchPlayTest, TheGiftGrowsByTenEveryEightHoursUpToThirty) {
    // The cases stand on both sides of each step: 15 hours hold one full step of eight and give
    // 10, 16 hold two and give 20. At 400 hours there are fifty steps, and the limit of 30
    // applies.
    const OfferCase cases[] = {{8, 10},  {15, 10}, {16, 20}, {20, 20},
                               {23, 20}, {24, 30}, {40, 30}, {400, 30}};
    OfficeFreeGems& gift = Gems();
    for (const OfferCase& c : cases) {
        // Each case starts again from one step, so a larger offer from the case before cannot
        // carry over.
        gift.rewardGems = OfficeFreeGems::perReward;
        // Works back from the gift to the end of its countdown: the gift's time plus cdTime. With
        // a cdTime of eight hours, a gift 16 hours old gives an end eight hours ago.
        GamePlaySytem::BuffCd.officeFreeGemsCD =
            GamePlaySytem::CurrentTime() + OfficeFreeGems::cdTime - c.hoursSinceGift * 3600;
        gift.Refresh();
        EXPECT_EQ(gift.rewardGems, c.offered) << c.hoursSinceGift << " hours";
        EXPECT_EQ(engine->preferences().GetInt(PrefKeys::OfficeFreeGems.name, 0), c.offered);
        EXPECT_EQ(gift.gemNum_label->text, std::to_string(c.offered));
    }
}

TEST_F(OfficeAndResearchPlayTest, PremiumResearchesAreBoughtOnceAndShowInTheWorld) {
    ASSERT_TRUE(OpenResearch()) << "the tools button opens the premium researches";
    EpicResearchWidget* usher = Widget("USHER");
    ASSERT_NE(usher, nullptr);
    GameObject* usherFigure = View().GetTransformForZone("USHER")->gameObject();
    ASSERT_FALSE(usherFigure->activeSelf());

    // The usher's row is near the end of the list.
    FindByPath(std::string(kResearchPath) + "/Content/Scroll")
        ->GetComponent<ScrollRect>()
        ->SetVerticalNormalizedPosition(0.0f);
    // The scrolled list needs these frames to move, because the tap below aims at the button's
    // position on the screen.
    Frames(2);
    // One gem short: the tap does nothing.
    View().gems(usher->_model.prices - 1);
    // Calling gems with a number sets the balance outright, unlike ModifyMoney, which adds. The
    // button is then refreshed by hand to match.
    usher->RefreshButtonColor();
    Frames(1);
    Tap(CentreOf(usher->_upgradeButton->gameObject()));
    EXPECT_EQ(View().gems(), usher->_model.prices - 1);
    EXPECT_FALSE(usher->_isComplete);

    // Exactly the price: bought, shown completed, and the usher stands in the market.
    View().gems(usher->_model.prices);
    Frames(1);
    Tap(CentreOf(usher->_upgradeButton->gameObject()));
    EXPECT_EQ(View().gems(), 0);
    EXPECT_TRUE(usher->_isComplete);
    EXPECT_TRUE(usher->_completeObject->activeSelf());
    EXPECT_FALSE(usher->_upgradeButton->gameObject()->activeSelf());
    EXPECT_TRUE(usherFigure->activeSelf());
    // The purchase must also be stored, since completed researches are read back from the
    // preferences.
    EXPECT_EQ(engine->preferences().GetInt(PrefKeys::Usher.name, 0), 1);

    // A money research: the sanitation worker comes to the parking lot.
    EpicResearchWidget* worker = Widget("SANITATIONWORKER");
    ASSERT_NE(worker, nullptr);
    View().ModifyMoney(worker->_model.prices - View().money());
    const RunStatistics before = Statistics();
    // Buys through the widget's own method, without a tap, so the row need not be scrolled into
    // view.
    worker->BuyInGame();
    EXPECT_TRUE(worker->_isComplete);
    EXPECT_NEAR(View().money(), worker->_model.prices + Net(before), 1e-6);
    // No frame runs between setting the balance and this check, so no income is expected and the
    // exact price leaves nothing.
    EXPECT_NEAR(View().money(), 0.0, 1e-6);
    Transform* figure = View()._parkingVisualModel->transform()->Find("SANITATIONWORKER");
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject()->activeSelf());
    EXPECT_GT(GamePlaySytem::instance->_increaseCarNum, 0.0f);
    ASSERT_TRUE(TapElement(std::string(kResearchPath) + "/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));
}

TEST_F(OfficeAndResearchPlayTest, ResearchesStayCompletedAfterARestartAndWaitForTheButcher) {
    // Written before the menu is first opened, in place of purchases made in an earlier session.
    engine->preferences().SetInt(PrefKeys::CityEarning.name, 1);
    engine->preferences().SetFloat(PrefKeys::VendingImprove.name, 1.0f);
    ASSERT_TRUE(OpenResearch());
    EXPECT_TRUE(Widget("TAX_REDUCTIONS")->_isComplete);
    EXPECT_TRUE(Widget("SCHOOL")->_isComplete) << "the school is read from its stored bonus";
    EXPECT_FALSE(Widget("PRIME_TIME")->_isComplete);
    // Police station and school are listed only once the butcher stands.
    EXPECT_FALSE(Widget("POLICE_STATION")->gameObject()->activeSelf());
    EXPECT_FALSE(Widget("SCHOOL")->gameObject()->activeSelf());
    // Descriptions are written in lower case, with the bonus as a percent.
    EXPECT_EQ(Widget("COMPULSIVE_CLIENTS")->_desLabel->text, "customers walk 20% faster.");
    ASSERT_TRUE(TapElement(std::string(kResearchPath) + "/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0));

    // Adds the whole price on top of the present balance, so the shop can be paid for whatever was
    // there.
    View().ModifyMoney(View().QuoteNextShop().shownPrice);
    ASSERT_TRUE(View().BuildNextShop());
    ASSERT_TRUE(RunUntil([&] { return View().IsBuild("MEAT"); }, 10.0));
    // The menu is opened again because the rows are checked for the butcher's effect on a fresh
    // opening.
    ASSERT_TRUE(OpenResearch());
    EXPECT_TRUE(Widget("POLICE_STATION")->gameObject()->activeSelf());
    EXPECT_TRUE(Widget("SCHOOL")->gameObject()->activeSelf());

    // The police station rises at once; its guide waits for the menu's closing.
    EpicResearchWidget* police = Widget("POLICE_STATION");
    View().gems(police->_model.prices);
    police->BuyInGame();
    EXPECT_TRUE(police->_isComplete);
    ASSERT_NE(View()._policeModel, nullptr);
    EXPECT_TRUE(View()._policeModel->activeSelf());
    // The guide's task must be queued while the menu is still open.
    EXPECT_FALSE(TaskQueue::Instance().tasks[std::string(TaskQueue::kBackMenu)].empty());
    ASSERT_TRUE(TapElement(std::string(kResearchPath) + "/Header/BackButton"));
    // Checked straight after the tap, without waiting for the transition: going back must empty
    // the queue at once.
    EXPECT_TRUE(TaskQueue::Instance().tasks[std::string(TaskQueue::kBackMenu)].empty());
}

} // namespace
