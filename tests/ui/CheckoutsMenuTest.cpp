/*
 * Opens the checkouts menu with a tap on the first counter and compares its rows with the state of
 * the game behind them. Tests bring the game into position through the view, by raising shops and
 * giving exact sums of money, and then read labels, buttons and fades from the live menu. Upgrade
 * rows are made once up to the maximum and switched on as counters are hired, while one separate
 * row offers the next counter. Since the menu slides and its rows fade, opening waits for both
 * before anything is compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/LocalizedText.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "e2e/MenuFixture.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/CheckoutHireSlot.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/CheckoutsMenu.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"
#include "ui/UISystem.h"

namespace {

// The checkouts menu in the real game, opened as a player opens it: by a tap on the first checkout.
class CheckoutsMenuTest : public MenuFixture {
protected:
    static constexpr const char* kMenuPath = "UI/Menus/CheckoutsMenu";

    CheckoutsMenuTest() {
        // The + 1 stores a step past the first part of the tutorial, so the tests begin beyond it.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    CheckoutsMenu& Menu() { return *UISystem::instance->_checkoutsMenu; }
    // Despite its name this member is the live row in the open menu, the one that is tapped and
    // switched on and off.
    CheckoutHireSlot& Hire() { return *Menu()._hireSlotPrefab; }
    CheckoutSystem& Checkouts() { return *View().checkOutSystem; }
    bool MenuSettled() {
        // Both halves are needed: the menu has to be the current one and its slide has to be over,
        // or positions and fades could still be changing.
        return UISystem::instance->CurrentMenu == &Menu() && !UISystem::instance->IsMenuTransitioning;
    }
    // A fatal gtest assertion needs a function that returns void, and on failure it leaves only
    // this helper, not the test that called it.
    void OpenByTap() {
        ASSERT_TRUE(TapZone("CHECKOUT1"));
        ASSERT_TRUE(RunUntil([&] { return MenuSettled(); }, 2.0)) << "a tap on the checkout opens the menu";
        // The rows get half a second more to finish fading after the menu itself has settled.
        Seconds(0.5);
    }
    // Builds the shop `zone` in the records only: the counters that wait for it may then be hired.
    void StandShop(const char* zone) {
        GeneratorModel* shop = View().FindModel(zone);
        // The model is checked before use because an unknown zone would otherwise be dereferenced
        // as null.
        ASSERT_NE(shop, nullptr);
        shop->level(1);
    }
    // Opens counter `zone` with exactly its price.
    void HireCounter(const std::string& zone) {
        // ModifyMoney adds an amount, so the balance is set by passing the target less what is
        // there: with 120 in hand and a price of 500 it adds 380. The same form is used wherever a
        // test needs an exact sum.
        View().ModifyMoney(View().QuoteCheckout(zone).shownPrice - View().money());
        ASSERT_TRUE(View().UpgradeCheckout(zone)) << zone;
    }
    // Counts by the active flag because the list also holds the spare rows of counters not yet
    // hired.
    int ActiveRows() {
        int active = 0;
        for (CheckoutUpgradeSlot* row : Menu()._upgradeSlots)
            active += row->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }
    static float Alpha(Component* row) { return row->gameObject()->GetComponent<CanvasGroup>()->alpha; }
};

TEST_F(CheckoutsMenuTest, ThreeCountersOfFourShowThreeRowsAndTheFourthForHire) {
    // The first counter needs no shop, and each of these three shops allows one more, which gives
    // the maximum of 4. Only two of them are then hired, so the fourth counter is left on offer.
    StandShop("MEAT");
    StandShop("BAKERY");
    StandShop("DAIRY");
    HireCounter("CHECKOUT2");
    HireCounter("CHECKOUT3");
    ASSERT_EQ(Checkouts().GetCurrentMaxCashiers(), 4);
    OpenByTap();

    // The number of rows follows the configured maximum, not the counters in use, so the spare
    // ones have to be hidden.
    EXPECT_EQ(static_cast<int>(Menu()._upgradeSlots.size()), MarketConfigurationStaticModel::maxCashiers);
    EXPECT_EQ(ActiveRows(), 3);
    EXPECT_EQ(Menu()._upgradeSlots[2]->_model->id, "CHECKOUT3");
    EXPECT_EQ(Menu()._upgradeSlots[2]->_indexLabel->text, "3");
    ASSERT_TRUE(Hire().gameObject()->activeSelf());
    EXPECT_EQ(Hire()._model.id, "CHECKOUT4");
    EXPECT_EQ(Hire()._button->_price, View().QuoteCheckout("CHECKOUT4").shownPrice);
    EXPECT_EQ(Menu()._labelTotalCashiers->text,
              TextFormat::Format(LocalizedText("CHECKOUT_NUMBER", "UI"), {3, 4}));
    EXPECT_EQ(Menu()._animatedSlots.size(), 4u) << "three counters and the hire row";
    // The rows stand in counter order with the hire row last.
    const auto& rows = Menu()._verticalLayout->transform()->children();
    // Hidden spare rows remain children of the layout, so they are filtered out before the order
    // is checked.
    std::vector<Transform*> shown;
    for (Transform* row : rows) {
        if (row->gameObject()->activeSelf()) shown.push_back(row);
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown.back(), Hire().transform());
    for (CanvasGroup* group : Menu()._animatedSlots)
        EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "faded in";

    // The customers per minute of every counter, summed in single precision and rounded down.
    float sum = 0.0f;
    // Each production is cast to float before it is added, as the expected label depends on it. A
    // sum that is 12 in one precision and 11.9999999 in the other would floor to 12 and to 11.
    for (int index = 0; index < 3; ++index)
        sum +=
            static_cast<float>(Checkouts().checkOutList[static_cast<size_t>(index)]->GetCurrentProduction());
    EXPECT_EQ(Menu()._labelClientsPerMinute->text,
              TextFormat::Format(LocalizedText("CM_PER_MIN", "COMMON"), {static_cast<int>(std::floor(sum))}));
}

TEST_F(CheckoutsMenuTest, ACounterWaitingForItsShopNamesItAndCannotBeHired) {
    // So much money rules out the price as the reason for the disabled button.
    View().ModifyMoney(1e9);
    OpenByTap();
    ASSERT_EQ(Checkouts().GetCurrentCountCashiers(), Checkouts().GetCurrentMaxCashiers());
    ASSERT_TRUE(Hire().gameObject()->activeSelf());
    EXPECT_EQ(Hire()._model.id, "CHECKOUT2");
    // The shop's name is looked up in its own table first and then set into the message.
    EXPECT_EQ(Hire()._descriptionLabel->text, TextFormat::Format(LocalizedText("CHECKOUT_HIRE_NOT_MET", "UI"),
                                                                 {LocalizedText("MEAT", "SHOPS")}));
    EXPECT_FALSE(Hire()._button->interactable) << "all the money in the world does not build the shop";
    const double money = View().money();
    // The helper reports that the tap was delivered, not that it did anything, so it is true for a
    // disabled button too.
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Body/Rows/HireSlot/HireButton"));
    EXPECT_EQ(Checkouts().GetCurrentCountCashiers(), 1);
    EXPECT_EQ(View().money(), money);
}

TEST_F(CheckoutsMenuTest, HiringShowsEveryRowAtOnceAndLevelingKeepsTheirLook) {
    StandShop("MEAT");
    OpenByTap();
    // Exactly the price opens the counter; one unit less leaves the button unusable and the tap idle.
    const double price = View().QuoteCheckout("CHECKOUT2").shownPrice;
    // For a price of 200 this leaves 199. The single unit added further down makes it exactly 200.
    View().ModifyMoney(price - 1.0 - View().money());
    // The button takes up a change of money on a later frame, not within ModifyMoney.
    Frames(1);
    EXPECT_FALSE(Hire()._button->interactable);
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Body/Rows/HireSlot/HireButton"));
    EXPECT_EQ(Checkouts().GetCurrentCountCashiers(), 1);

    View().ModifyMoney(1.0);
    Frames(1);
    EXPECT_TRUE(Hire()._button->interactable);
    // Half transparency serves as a marker: a row that is shown afresh goes back to 1, and a row
    // left alone stays at 0.5.
    for (CheckoutUpgradeSlot* row : Menu()._upgradeSlots)
        row->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.5f;
    const RunStatistics before = Statistics();
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Body/Rows/HireSlot/HireButton"));
    EXPECT_EQ(Checkouts().GetCurrentCountCashiers(), 2);
    // The shown price decides whether the counter can be paid for, while the statistics record the
    // charged one, so the two are not interchangeable here.
    EXPECT_NEAR(Statistics().purchases - before.purchases, View().QuoteCheckout("CHECKOUT2").chargedPrice,
                1e-6);
    EXPECT_EQ(ActiveRows(), 2);
    for (CanvasGroup* group : Menu()._animatedSlots)
        EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "a hire shows every row";

    // A level keeps the rows as they look.
    CheckoutUpgradeSlot& first = *Menu()._upgradeSlots[0];
    first.gameObject()->GetComponent<CanvasGroup>()->alpha = 0.5f;
    const int level = first._model->level;
    View().ModifyMoney(View().QuoteLevelUp("CHECKOUT1").shownPrice);
    Frames(1);
    // The handler is called directly with the row's own model, so this part does not depend on
    // where the button lies on the screen.
    Menu().UpgradeClicked(*first._model);
    EXPECT_EQ(first._model->level, level + 1);
    EXPECT_EQ(first._textLevel->text, std::to_string(level + 1));
    EXPECT_FLOAT_EQ(Alpha(&first), 0.5f);
}

TEST_F(CheckoutsMenuTest, TheNextCounterBeyondTheLastHidesTheHireRow) {
    OpenByTap();
    GeneratorStaticModel beyond;
    beyond.id = CheckoutHireSlot::kNeverHired;
    Hire().SetModel(beyond, [](const GeneratorStaticModel&) {});
    EXPECT_FALSE(Hire().gameObject()->activeSelf());
    // The row is switched on again, or the second check would pass merely because the first call
    // had hidden it.
    Hire().gameObject()->SetActive(true);
    Hire().SetModel(GeneratorStaticModel{}, [](const GeneratorStaticModel&) {});
    EXPECT_FALSE(Hire().gameObject()->activeSelf()) << "a record without an id";
}

TEST_F(CheckoutsMenuTest, TheLineTakesTheLookOfItsLength) {
    OpenByTap();
    CheckoutUpgradeSlot& row = *Menu()._upgradeSlots[0];
    // A band includes its lower end and excludes its upper one, so a queue of 3 is medium and not
    // short. A queue of 150 lies past 99 and falls back to the last band.
    row._statVisuals = {{{0.0f, 3.0f}, "short"}, {{3.0f, 6.0f}, "medium"}, {{6.0f, 99.0f}, "long"}};
    struct Case {
        int queue;
        const char* sprite;
    };
    for (const Case& c :
         {Case{0, "short"}, Case{2, "short"}, Case{3, "medium"}, Case{7, "long"}, Case{150, "long"}}) {
        const StatDynamicVisuals* visuals = row.FindVisuals(c.queue);
        ASSERT_NE(visuals, nullptr);
        EXPECT_EQ(visuals->Image, c.sprite) << c.queue << " customers";
    }
    row._statVisuals = {{{0.0f, 3.0f}, "short"}, {{3.0f, 6.0f}, "medium"}};
    EXPECT_EQ(row.FindVisuals(150)->Image, "medium") << "no band holds it: the last one";
    // Replacing the bands does not change the picture by itself. Refresh picks the sprite again
    // from the number of customers now in the queue.
    row.Refresh();
    EXPECT_EQ(row._queueArea->sprite, row.FindVisuals(static_cast<int>(row._model->_queue.size()))->Image)
        << "the row shows the live line";
}

} // namespace

namespace {

TEST_F(CheckoutsMenuTest, ReopeningBringsTheRowsBackInPlace) {
    OpenByTap();
    // The reference is kept across closing and reopening, which works because the rows are reused
    // and not built anew.
    CheckoutUpgradeSlot& row = *Menu()._upgradeSlots[0];
    const ScreenRect placed = row.gameObject()->GetComponent<RectTransform>()->screenRect();
    const ScreenRect hire = Hire().gameObject()->GetComponent<RectTransform>()->screenRect();
    ASSERT_TRUE(TapElement(std::string(kMenuPath) + "/Header/BackButton"));
    // The menu must be fully closed before it is opened again, otherwise the second opening would
    // meet the first closing halfway.
    ASSERT_TRUE(RunUntil([&] { return !MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
    EXPECT_EQ(Menu()._upgradeSlots.size(), static_cast<size_t>(MarketConfigurationStaticModel::maxCashiers))
        << "the rows are made once";
    Seconds(1.0);
    OpenByTap();
    EXPECT_FLOAT_EQ(Alpha(&row), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(&Hire()), 1.0f);
    const ScreenRect again = row.gameObject()->GetComponent<RectTransform>()->screenRect();
    const ScreenRect hireAgain = Hire().gameObject()->GetComponent<RectTransform>()->screenRect();
    // The rows are stacked vertically, so an offset left behind by the closing slide would show in
    // y.
    EXPECT_FLOAT_EQ(again.y, placed.y);
    EXPECT_FLOAT_EQ(hireAgain.y, hire.y);
    EXPECT_EQ(Menu()._upgradeSlots.size(), static_cast<size_t>(MarketConfigurationStaticModel::maxCashiers));
}

} // namespace
