#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuFixture.h"
#include "common/LanguageId.h"
#include "common/LocalizationService.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/ParkingFeeContent.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementMenu.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/CheckoutsMenu.h"
#include "ui/EpicResearchWidget.h"
#include "ui/FinancialAidItem.h"
#include "ui/FinancialAidMenu.h"
#include "ui/LanguageListItem.h"
#include "ui/MainMenu.h"
#include "ui/MarketButton.h"
#include "ui/MarketToggleButton.h"
#include "ui/MissionMenu.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/OfficeFreeGems.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/OfficeManagerStatsTab.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/ParkingResearchDisplayer.h"
#include "ui/PremiumResearchesMenu.h"
#include "ui/SellingPointMenu.h"
#include "ui/SellingPointUpgradeDisplayer.h"
#include "ui/SettingsMenu.h"
#include "ui/ShopInAppWidget.h"
#include "ui/ShopMenu.h"
#include "ui/UISystem.h"

namespace {

// Every menu of the game played once as a player plays it, in one sitting: each opened by what a player
// taps (the world through the camera, the main menu's buttons), one thing bought or taken in it, closed by
// its back button. At the end the money and the gems are the start plus every credit minus every purchase,
// as the run's ledger counted them, and the purchases are what their quotes said.
class EveryMenuPlayTest : public MenuFixture {
protected:
    EveryMenuPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    UISystem& Ui() { return *UISystem::instance; }
    MainMenu& Main() { return *Ui()._mainMenu; }
    bool Closed() { return !Ui().CurrentMenu && !Ui().IsMenuTransitioning; }

    // Waits for `menu` to be open and its rows faded in.
    void Settle(MarketMenu* menu, const std::string& what) {
        ASSERT_TRUE(RunUntil([&] { return Ui().CurrentMenu == menu && !Ui().IsMenuTransitioning; }, 2.0))
            << what << " opens its menu";
        Seconds(0.5);
    }
    void TapObject(const Component* component) {
        ASSERT_NE(component, nullptr);
        ASSERT_TRUE(component->gameObject()->activeInHierarchy()) << component->gameObject()->name;
        Tap(CentreOf(component->gameObject()));
    }
    void OpenByZone(const std::string& zone, MarketMenu* menu) {
        ASSERT_TRUE(TapZone(zone));
        Settle(menu, zone);
    }
    void OpenByButton(const MarketButton* button, MarketMenu* menu) {
        TapObject(button);
        Settle(menu, button->gameObject()->name);
    }
    void CloseByBack() {
        ASSERT_NE(Ui().CurrentMenu, nullptr);
        TapObject(Ui().CurrentMenu->BackButton);
        ASSERT_TRUE(RunUntil([&] { return Closed(); }, 2.0)) << "the back button closes the menu";
    }
    // Taps `button` to pay `quote` in money, and counts what it should have cost.
    void Buy(const MarketButton* button, const PurchaseQuote& quote) {
        ASSERT_TRUE(quote.affordable);
        const double paid = Statistics().purchases;
        TapObject(button);
        EXPECT_NEAR(Statistics().purchases - paid, quote.chargedPrice, 1e-6) << button->gameObject()->name;
        quoted += quote.chargedPrice;
    }

    // A finger put down at `from`, moved to `to` over a few frames and lifted; then the list comes to rest.
    void Drag(Vector2 from, Vector2 to) {
        constexpr int kSteps = 8;
        Pointer(0, PointerEvent::Phase::Down, from);
        Frames(1);
        for (int step = 1; step <= kSteps; ++step) {
            Pointer(0, PointerEvent::Phase::Move, from + (to - from) * (static_cast<float>(step) / kSteps));
            Frames(1);
        }
        Pointer(0, PointerEvent::Phase::Up, to);
        Frames(1);
        Seconds(1.0);
    }

    // Drags a list takes at most to bring a row into view.
    static constexpr int kMostDrags = 10;
    double quoted = 0.0;
};

TEST_F(EveryMenuPlayTest, EachMenuOpensBuysOnceAndClosesAndTheLedgerHoldsTheBalance) {
    // A market grown enough: money for every purchase, gems for the gem ones, a mission done.
    View().ModifyMoney(1e6);
    View().gems(200);
    MissionController& missions = *MissionController::Current();
    for (int action = 0; action < missions.CurrentMission()->condition; ++action)
        missions.SetProgress(missions.currentId());
    Save().lastIncome = 100.0;
    Frames(2);
    const double startMoney = View().money();
    const int startGems = View().gems();
    const RunStatistics start = Statistics();
    int gemsQuoted = 0;

    // The fruit shop: one level.
    OpenByZone("FRUIT", Ui()._sellingPointMenu);
    const int level = View().FindModel("FRUIT")->level();
    Buy(Ui()._sellingPointMenu->_upgradeDisplayer->_upgradeButton->button, View().QuoteLevelUp("FRUIT"));
    EXPECT_EQ(View().FindModel("FRUIT")->level(), level + 1);
    CloseByBack();

    // The checkouts: a level of the first counter.
    OpenByZone("CHECKOUT1", Ui()._checkoutsMenu);
    Buy(Ui()._checkoutsMenu->_upgradeSlots.at(0)->_upgradeButton, View().QuoteLevelUp("CHECKOUT1"));
    CloseByBack();

    // The parking lot: its research.
    OpenByZone("PARKING", Ui()._parkingMenu);
    Buy(Ui()._parkingMenu->_parkingResearch->_upgradeButton, View().QuoteResearch("PARKING"));
    CloseByBack();

    // The parking manager, from the fee booth: a fee level for gems.
    GameObject* booth = ParkingFeeContent::instance->gameObject();
    CameraMovementController::MoveCamera(&booth->transform(), 0.0f);
    Frames(1);
    ASSERT_TRUE(TapWorld(booth->transform().TransformPoint(booth->GetComponent<BoxCollider>()->center)));
    Settle(Ui()._parkingManagerMenu, "the fee booth");
    TapObject(Ui()._parkingManagerMenu->upgradeButton);
    gemsQuoted += ParkingManagerMenu::cost;
    CloseByBack();

    // The office, through its three tabs: the list, the free gems taken, a research from the statistics.
    OfficeManagerMenu& office = *Ui()._officeManagerMenu;
    OpenByZone("OFFICE", &office);
    EXPECT_EQ(office.SelectedTab, OfficeManagerMenu::Tab::Buildings);
    TapObject(office._tabButtons.at(static_cast<size_t>(OfficeManagerMenu::Tab::FreeGems)));
    Seconds(0.5);
    ASSERT_EQ(office.SelectedTab, OfficeManagerMenu::Tab::FreeGems);
    const int gemsBeforeGift = View().gems();
    auto* gift = dynamic_cast<OfficeFreeGems*>(office._tabs.at(1));
    ASSERT_NE(gift, nullptr);
    TapObject(gift->rewardBtn);
    EXPECT_GT(View().gems(), gemsBeforeGift) << "the gift";
    TapObject(office._tabButtons.at(static_cast<size_t>(OfficeManagerMenu::Tab::Stats)));
    Seconds(0.5);
    ASSERT_EQ(office.SelectedTab, OfficeManagerMenu::Tab::Stats);
    auto* stats = dynamic_cast<OfficeManagerStatsTab*>(office._tabs.at(2));
    ASSERT_NE(stats, nullptr);
    Buy(stats->_researchDisplayers.at(0)->_upgradeButton, View().QuoteResearch(stats->_researchShops.at(0)));
    CloseByBack();

    // The premium researches: the first one not bought yet, brought into view by dragging the list up.
    OpenByButton(Main()._toolsButton, Ui()._preminumResearchMenu);
    const ScreenRect list = FindByPath("UI/Menus/PremiumResearchesMenu/Content/Scroll")
                                ->GetComponent<RectTransform>()
                                ->screenRect();
    const auto inView = [&list](const EpicResearchWidget* widget) {
        const float y = CentreOf(widget->_upgradeButton->gameObject()).y;
        return y > list.y && y < list.y + list.height;
    };
    EpicResearchWidget* research = nullptr;
    for (EpicResearchWidget* widget : Ui()._preminumResearchMenu->_widgets) {
        if (!widget->_isComplete && widget->gameObject()->activeInHierarchy()) {
            research = widget;
            break;
        }
    }
    ASSERT_NE(research, nullptr);
    for (int drag = 0; drag < kMostDrags && !inView(research); ++drag)
        Drag(Vector2(list.x + list.width * 0.5f, list.y + list.height * 0.8f),
             Vector2(list.x + list.width * 0.5f, list.y + list.height * 0.2f));
    ASSERT_TRUE(inView(research)) << research->_model.id;
    const double moneyBeforeResearch = Statistics().purchases;
    const long long gemsBeforeResearch = Statistics().gems_spent;
    TapObject(research->_upgradeButton);
    EXPECT_TRUE(research->_isComplete) << research->_model.id;
    if (research->_model.currency == Currency::Premium) {
        gemsQuoted += static_cast<int>(research->_model.prices);
        EXPECT_EQ(Statistics().gems_spent - gemsBeforeResearch,
                  static_cast<long long>(research->_model.prices));
    } else {
        quoted += research->_model.prices;
        EXPECT_NEAR(Statistics().purchases - moneyBeforeResearch, research->_model.prices, 1e-6);
    }
    CloseByBack();

    // The settings: the language switched twice, through the list.
    SettingsMenu& settings = *Ui()._settingMenu;
    OpenByButton(Main()._settingsButton, &settings);
    TapObject(settings._langListButton);
    for (const LanguageId language : {LanguageId::FR, LanguageId::EN}) {
        Frames(1);
        for (size_t index = 0; index < SettingsMenu::LangCodeList.size(); ++index) {
            if (SettingsMenu::LangCodeList[index] == language) TapObject(settings._langItems.at(index));
        }
        Frames(1);
        EXPECT_EQ(LocalizationService::Current().CurrentLanguage(), language);
    }
    TapObject(settings._langListButton);
    CloseByBack();

    // The gem shop: a pack, which the headless store confirms.
    OpenByButton(Main()._shopButton, Ui()._shopMenu);
    const int gemsBeforePack = View().gems();
    TapObject(Ui()._shopMenu->_shopWidgets.at(0)->_buyButton);
    EXPECT_EQ(View().gems(), gemsBeforePack + Ui()._shopMenu->innAppsList.at(0).reward);
    CloseByBack();

    // The earnings power-up: its video.
    OpenByButton(Main()._multiplyButton, Ui()._multiplyEarningsMenu);
    const int powerUp = GamePlaySytem::instance->GetVideoMultiplierTimeLeft();
    Tap(CentreOf(Ui()._multiplyEarningsMenu->_watchMoreButton->gameObject()));
    Frames(2);
    EXPECT_GT(GamePlaySytem::instance->GetVideoMultiplierTimeLeft(), powerUp);
    CloseByBack();

    // The financial aid: a video offer.
    OpenByButton(Main()._financialAidButton, Ui()._financialAidMenu);
    const FinancialAidItem* aid = nullptr;
    for (const FinancialAidItem* row : Ui()._financialAidMenu->FAList) {
        if (row->faData.aType == FinancialAidType::video && !row->incd) {
            aid = row;
            break;
        }
    }
    ASSERT_NE(aid, nullptr);
    const double creditedBeforeAid = Statistics().credited;
    TapObject(aid->videoBtn);
    EXPECT_GE(Statistics().credited - creditedBeforeAid, View().CalculateProfits() * aid->faData.timeOfIncome)
        << "the aid is credited";
    CloseByBack();

    // The missions: the one done, claimed.
    const int mission = missions.currentId();
    OpenByButton(Main()._missionButton, Ui()._missionMenu);
    TapObject(Ui()._missionMenu->getRewardBtn);
    EXPECT_NE(missions.currentId(), mission);
    CloseByBack();

    // The achievements: the first tier the purchases above made claimable.
    AchievementCtrl& achievements = *AchievementCtrl::Current();
    OpenByButton(Main()._achievementButton, Ui()._achievementMenu);
    AchievementItem* row = nullptr;
    for (AchievementItem* item : Ui()._achievementMenu->items) {
        if (achievements.ShownState(item->id) == AchievementCtrl::kTierClaimable) {
            row = item;
            break;
        }
    }
    ASSERT_NE(row, nullptr) << "a level bought, a research, a fee: some tier is met";
    const long long tiers = Statistics().achievement_tiers_claimed;
    TapObject(row->rewardBtn);
    EXPECT_EQ(Statistics().achievement_tiers_claimed, tiers + 1);
    CloseByBack();

    // The balance: the start, plus every credit, minus every purchase, and the purchases as quoted.
    const RunStatistics& end = Statistics();
    EXPECT_NEAR(View().money(),
                startMoney + (end.credited - start.credited) - (end.purchases - start.purchases), 1e-6);
    EXPECT_NEAR(end.purchases - start.purchases, quoted, 1e-6) << "nothing else was bought";
    EXPECT_EQ(View().gems(),
              startGems + (end.gems_credited - start.gems_credited) - (end.gems_spent - start.gems_spent));
    EXPECT_EQ(end.gems_spent - start.gems_spent, gemsQuoted);
    EXPECT_EQ(end.missions_claimed - start.missions_claimed, 1);
    EXPECT_TRUE(Closed());
}

} // namespace
