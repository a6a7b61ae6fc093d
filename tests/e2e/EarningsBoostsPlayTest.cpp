/*
 * Drives the power-up and financial aid menus of a running game through taps on interface paths,
 * then compares labels, gems, money and cooldowns with the run's statistics. The fixture skips the
 * first tutorial part and fixes the income, so that each reward can be computed exactly. Customers
 * may pay while frames run, so balances are checked against ledger differences between a snapshot
 * and now, not against fixed sums. Tests that reopen the game must look up its rows again, and two
 * further tests check the duration text and the parsing of offers without opening a menu.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "core/MarketConfigurationStaticModel.h"
#include "meta/AchievementCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/FinancialAidItem.h"
#include "ui/FinancialAidMenu.h"
#include "ui/MarketSlider.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/UISystem.h"

namespace {

// These prefixes end in a slash, so a child's path is appended directly. They follow the object
// names in the interface tree, and renaming an object there breaks the taps.
constexpr const char* kBottomBar = "UI/MainColumn/MainMenu/BottomDock/BottomButtons/";
constexpr const char* kMultiplyMenu = "UI/Menus/MultiplyEarningsMenu/";
constexpr const char* kAidMenu = "UI/Menus/FinancialAidMenu/";

// The two earnings boosts played as a player plays them: the main menu's buttons open the menus, their
// buttons pay (gems or a video) and credit what they promise, once.
class EarningsBoostsPlayTest : public MenuFixture {
protected:
    static constexpr double kIncome = 100.0;

    // The constructor runs before SetUp, so the tutorial step is already stored when the game
    // opens and reads it.
    EarningsBoostsPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    // Opens the game as MenuFixture does, with a known income per minute.
    void SetUp() override {
        MenuFixture::SetUp();
        // This has to follow the base SetUp, which opens the game whose save is changed here.
        Save().lastIncome = kIncome;
    }

    // Being the current menu is not enough: while the transition runs, the buttons may not yet be
    // where a tap expects them.
    bool Settled(MarketMenu* menu) {
        return UISystem::instance->CurrentMenu == menu && !UISystem::instance->IsMenuTransitioning;
    }
    // Taps a bottom-bar button and waits for `menu` to be open.
    void OpenBy(const char* button, MarketMenu* menu) {
        // A failed ASSERT returns only from this helper, not from the calling test, so the test's
        // later checks still run.
        ASSERT_TRUE(TapElement(std::string(kBottomBar) + button));
        ASSERT_TRUE(RunUntil([&] { return Settled(menu); }, 2.0)) << button << " opens its menu";
    }
    void CloseBy(const std::string& backButton) {
        ASSERT_TRUE(TapElement(backButton));
        ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 2.0));
    }
    int Achievement(int index) { return GamePlaySytem::instance->_achvCtrl->achvProg[index].progress; }
    // The change in money that the ledger explains. If 130 was credited and 30 spent since the
    // snapshot, the balance must have risen by 100, whoever paid.
    double Net(const RunStatistics& before) {
        return (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    }
    // What was credited since `before` besides the customers' payments and tips.
    double Rewards(const RunStatistics& before) {
        // Taking payments and tips out leaves the aid alone, even if a customer pays during the
        // tap: credited 9012 with 10 in payments and 2 in tips gives 9000.
        return (Statistics().credited - before.credited) - (Statistics().payments - before.payments) -
               (Statistics().tips - before.tips);
    }

    MultiplyEarningsMenu& Multiply() { return *UISystem::instance->_multiplyEarningsMenu; }
    FinancialAidMenu& Aid() { return *UISystem::instance->_financialAidMenu; }
    // An index without a row makes at() throw, so a missing offer fails the test instead of
    // reading past the list.
    FinancialAidItem& Row(int index) { return *Aid().FAList.at(static_cast<size_t>(index)); }
    std::string RowPath(int index) {
        return std::string(kAidMenu) + "Content/Rows/Row" + std::to_string(index);
    }
};

TEST_F(EarningsBoostsPlayTest, PowerUpVideosStackUpToTheCap) {
    OpenBy("MultiplyButton", &Multiply());
    EXPECT_EQ(Multiply()._timeLeftLabel->text, "0s");
    EXPECT_EQ(Multiply()._descriptionLabel->text, "Watch a video to earn x2 for 10m.");
    EXPECT_EQ(Multiply()._maxDurationLabel->text, "Up to 10h in total");

    const int powerUps = Achievement(14);
    ASSERT_TRUE(TapElement(std::string(kMultiplyMenu) + "Body/Info/WatchMoreButton"));
    EXPECT_EQ(GamePlaySytem::instance->GetVideoMultiplierTimeLeft(),
              MarketConfigurationStaticModel::videoPowerUpDuration);
    EXPECT_EQ(Achievement(14), powerUps + 1);
    // The multiplier has changed already, but the label and the bar are read only after a frame
    // has let the menu update.
    Frames(1);
    EXPECT_EQ(Multiply()._timeLeftLabel->text, "10m") << "the time left follows at once";
    EXPECT_GT(Multiply()._timeLeftBar->value(), 0.0f);

    // Back to back, far more videos than the cap holds.
    for (int video = 0; video < 70; ++video) {
        // The handler is called directly and no frame runs in the loop. With the tapped video that
        // makes 71 videos of 10 minutes, 710 minutes against a cap of 600, so the total must stop
        // exactly at the cap.
        Multiply().OnWatchMoreButtonClick();
    }
    EXPECT_EQ(GamePlaySytem::instance->GetVideoMultiplierTimeLeft(),
              MarketConfigurationStaticModel::maxVideoPowerUpDuration);
    Frames(1);
    EXPECT_EQ(Multiply()._timeLeftLabel->text, "10h");
    EXPECT_FLOAT_EQ(Multiply()._timeLeftBar->value(), 1.0f);
    CloseBy(std::string(kMultiplyMenu) + "Header/BackButton");
}

TEST_F(EarningsBoostsPlayTest, OpeningOnAnItemScrollsItIntoView) {
    ScrollRect& scroll = *Multiply().scroll;
    // INCOME has to stay last: the check after the loop expects the list to be left at its top by
    // the first item.
    for (const char* item : {"PARKINGMANAGER", "BUS", "INCOME"}) {
        SCOPED_TRACE(item);
        UISystem::instance->ShowMultiplyEarningMenu(item);
        ASSERT_TRUE(RunUntil([&] { return Settled(&Multiply()); }, 2.0));
        const ScreenRect view = scroll.viewport->screenRect();
        const ScreenRect shown = FindByPath(std::string(kMultiplyMenu) + "Body/Boosts/Content/" + item)
                                     ->GetComponent<RectTransform>()
                                     ->screenRect();
        // Screen y grows downwards, so the top edge is the smaller value. Half a unit of tolerance
        // absorbs rounding in the layout.
        EXPECT_GE(shown.y, view.y - 0.5f) << "the item's top is in the view";
        EXPECT_LE(shown.y + shown.height, view.y + view.height + 0.5f) << "and its bottom";
        UISystem::instance->HideCurrentMenu();
        ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 2.0));
    }
    EXPECT_FLOAT_EQ(scroll.content->anchoredPosition.y, 0.0f) << "the first item scrolls the list to its top";
    const Vector2 before = scroll.content->anchoredPosition;
    Multiply().ScrollToItem("NO_SUCH_BOOST");
    EXPECT_EQ(scroll.content->anchoredPosition.y, before.y) << "an unknown item moves nothing";
}

TEST_F(EarningsBoostsPlayTest, GemOffersPayOnlyWithTheGems) {
    OpenBy("FinancialAidButton", &Aid());
    // Rows are addressed by the position of their offer, so there must be one row for each offer
    // before any is indexed.
    ASSERT_EQ(Aid().FAList.size(), Aid().FAData.size());
    FinancialAidItem& gems = Row(0);
    ASSERT_EQ(gems.faData.aType, FinancialAidType::gems);
    const int cost = gems.faData.cost;

    // Too few gems: a grey button that does nothing.
    View().gems(cost - 1);
    Aid().RefreshAllItem();
    EXPECT_LT(gems.gemBtnBG->color.r, 1.0f) << "grey when short";
    RunStatistics before = Statistics();
    double money = View().money();
    ASSERT_TRUE(TapElement(RowPath(0) + "/GemsButton"));
    EXPECT_EQ(View().gems(), cost - 1);
    // The balance may still move through customers' payments, so it is compared with the ledger
    // and not with the old amount.
    EXPECT_DOUBLE_EQ(View().money(), money + Net(before)) << "nothing credited";

    // Enough gems: the gems go, the packet of income comes.
    View().gems(cost + 5);
    Aid().RefreshAllItem();
    EXPECT_FLOAT_EQ(gems.gemBtnBG->color.r, 1.0f) << "white when affordable";
    before = Statistics();
    money = View().money();
    ASSERT_TRUE(TapElement(RowPath(0) + "/GemsButton"));
    EXPECT_EQ(View().gems(), 5);
    EXPECT_DOUBLE_EQ(View().money(), money + Net(before));
    // The offer's time is in minutes and the income is per minute: at 100 a minute, an offer of 90
    // minutes would pay 9000.
    EXPECT_DOUBLE_EQ(Rewards(before), kIncome * gems.faData.timeOfIncome) << "the aid, in the ledger, once";
    EXPECT_DOUBLE_EQ(Save().money, View().money()) << "saved with the reward";
    EXPECT_LT(gems.gemBtnBG->color.r, 1.0f) << "every row refreshed: 5 gems are too few now";
    CloseBy(std::string(kAidMenu) + "Header/BackButton");
}

TEST_F(EarningsBoostsPlayTest, VideoOffersShareOneCooldownThatOutlivesTheGame) {
    OpenBy("FinancialAidButton", &Aid());
    FinancialAidItem& first = Row(1);
    FinancialAidItem& second = Row(3);
    ASSERT_EQ(first.faData.aType, FinancialAidType::video);
    ASSERT_EQ(second.faData.aType, FinancialAidType::video);
    EXPECT_FALSE(first.incd);
    EXPECT_TRUE(first.videoBtnView->activeSelf());

    const int aids = Achievement(FinancialAidItem::kVideoAchievement);
    RunStatistics before = Statistics();
    const double money = View().money();
    // Read before the tap, because the cooldown is stored as a moment on this clock and not as a
    // duration.
    const int clicked = GamePlaySytem::CurrentTime();
    ASSERT_TRUE(TapElement(RowPath(1) + "/VideoButton"));
    EXPECT_DOUBLE_EQ(View().money(), money + Net(before));
    EXPECT_DOUBLE_EQ(Rewards(before), kIncome * first.faData.timeOfIncome) << "the aid, in the ledger, once";
    // For a video offer the cost is a wait in minutes, not gems: a cost of 30 ends the cooldown
    // 1800 seconds after the click, which the row shows as 30m.
    EXPECT_EQ(GamePlaySytem::BuffCd.aidVideoCD, clicked + first.faData.cost * 60);
    EXPECT_EQ(Achievement(FinancialAidItem::kVideoAchievement), aids + 1);
    EXPECT_TRUE(first.incd);
    EXPECT_FALSE(first.videoBtnView->activeSelf());
    EXPECT_EQ(first.countdown->text, "30m");

    // The other video offer waits for the same cooldown, and its tap pays nothing.
    Aid().RefreshAllItem();
    // The tap updated the first row. This one learns of the shared cooldown from the refresh
    // above.
    EXPECT_TRUE(second.incd);
    EXPECT_FALSE(second.videoBtnView->activeSelf());
    const size_t requests = host->requests().size();
    // Waits for the first change of the text, not for a fixed time, so the next check sees the
    // very first second counted down.
    ASSERT_TRUE(RunUntil([&] { return !first.incd || first.countdown->text != "30m"; }, 2.0));
    EXPECT_EQ(first.countdown->text, "29m 59s") << "the countdown runs each second";
    ASSERT_TRUE(TapElement(RowPath(3) + "/VideoButton"));
    // The tap itself succeeds as a gesture, so the unchanged number of host requests is what shows
    // that it had no effect.
    EXPECT_EQ(host->requests().size(), requests) << "no video asked for during the cooldown";

    // The cooldown is saved with the game and still runs ten minutes later.
    GamePlaySytem::instance->_saveSystem->Save();
    const int expiry = GamePlaySytem::BuffCd.aidVideoCD;
    Reopen(600);
    Open();
    Seconds(1.0);
    // The end of the cooldown is an absolute time, so it must come back unchanged however long the
    // game was closed.
    EXPECT_EQ(GamePlaySytem::BuffCd.aidVideoCD, expiry);
    // A menu may be showing after the return, and it has to be gone before the bottom bar is used.
    UISystem::instance->HideCurrentMenu();
    ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 2.0));
    OpenBy("FinancialAidButton", &Aid());
    // The row is looked up afresh, since the references taken at the start belong to the game
    // before it was reopened.
    EXPECT_TRUE(Row(1).incd) << "still cooling down after the restart";

    // Once it is over, the rows turn available by themselves.
    Reopen(1800);
    Open();
    Seconds(1.0);
    UISystem::instance->HideCurrentMenu();
    ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 2.0));
    OpenBy("FinancialAidButton", &Aid());
    EXPECT_FALSE(Row(1).incd);
    EXPECT_FALSE(Row(3).incd);
    EXPECT_TRUE(Row(3).videoBtnView->activeSelf());
}

TEST(FinancialAidItemTest, IncomeTimeReadsInHoursOrMinutes) {
    // Only whole hours read in hours: 120 gives 2h, while 90 stays 90m and 10 is below an hour.
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{90, "90m"}, {120, "2h"}, {60, "1h"}, {10, "10m"}, {240, "4h"}};
    for (const auto& c : cases)
        EXPECT_EQ(FinancialAidItem::DurationText(c.minutes), c.text) << c.minutes;
}

} // namespace

namespace {

// The offers come from the menu's template: an offer that cannot be right is left out, the others kept in
// their order.
TEST_F(EarningsBoostsPlayTest, BrokenOffersAreLeftOut) {
    // Each broken entry has one fault: an unknown type, a negative cost, no income time, a cost
    // given as text, a fractional cost, and an entry that is no object. Only ids 1 and 7 are
    // sound.
    const Json node = Json::parse(R"({"name": "Aid", "components": [{"type": "FinancialAidMenu", "FAData": [
        {"id": 1, "aType": 0, "cost": 20, "timeOfIncome": 90},
        {"id": 2, "aType": 7, "cost": 20, "timeOfIncome": 90},
        {"id": 3, "aType": 1, "cost": -5, "timeOfIncome": 90},
        {"id": 4, "aType": 1, "cost": 30, "timeOfIncome": 0},
        {"id": 5, "aType": 1, "cost": "30", "timeOfIncome": 10},
        {"id": 6, "aType": 1, "cost": 30.5, "timeOfIncome": 10},
        "not an offer",
        {"id": 7, "aType": 1, "cost": 30, "timeOfIncome": 10}]}]})");
    GameObject* object = engine->prefabs().InstantiateNode(node);
    ASSERT_NE(object, nullptr);
    const auto& offers = object->GetComponent<FinancialAidMenu>()->FAData;
    // An ASSERT, because the lines below index both offers.
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].id, 1);
    EXPECT_EQ(offers[1].id, 7);
    // Type 1 in the template is read as a video offer, so the broken entries of that type were
    // dropped for their other values.
    EXPECT_EQ(offers[1].aType, FinancialAidType::video);
}

} // namespace
