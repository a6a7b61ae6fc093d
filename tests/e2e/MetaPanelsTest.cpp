/*
 * Plays the mishap popup, the mission panel and the achievement panel in a running game. The
 * fixture tests put controller state in place directly, let frames or seconds pass, then tap
 * elements by path and compare labels, buttons, gems and money with what the controllers hold.
 * Customers may pay while time passes, so money is checked against differences in the run's
 * statistics instead of fixed sums. One test runs without a game and checks only how an event's
 * remainder is worded.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "common/ExtensionsUtil.h"
#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementMenu.h"
#include "ui/MarketButton.h"
#include "ui/MissionMenu.h"
#include "ui/PopUpSystem.h"
#include "ui/RandomEventPopup.h"
#include "ui/TextFormat.h"
#include "ui/UISystem.h"

namespace {

// Both paths end in a slash, so a button or child name can be appended as it is.
constexpr const char* kSideButtons = "UI/MainColumn/MainMenu/SideButtons/";
constexpr const char* kEventPopup = "UI/PopUps/Column/EventPopup/";

// The meta-game's panels played as a player plays them: the mission and achievement buttons under the
// money, their claims, and the popup of a mishap with its two ways out.
class MetaPanelsTest : public MenuFixture {
protected:
    MetaPanelsTest() {
        // One step past the first part's last step counts that part as done. It is stored in the
        // constructor because gtest runs that before SetUp.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    UISystem& Ui() { return *UISystem::instance; }
    // A menu can be current while it is still moving, so both conditions must hold before a test
    // taps inside it.
    bool Settled(const MarketMenu* menu) { return Ui().CurrentMenu == menu && !Ui().IsMenuTransitioning; }
    GameObject* Badge(const std::string& button) { return FindByPath(kSideButtons + button + "/Badge"); }
    RandomEventCtrl& Events() { return *RandomEventCtrl::Current(); }
    RandomEventPopup& Popup() { return *Ui()._eventPopup; }
    // Compares identity, so another popup on screen counts as not shown.
    bool PopupShown() { return Ui()._popupSystem->_currentPopup == &Popup(); }

    // An unsolved event of `kind` drawn now, its popup asked for, and one frame for the interface.
    void Strike(int kind) {
        // The result is dereferenced unchecked, so the kind must be one the controller knows.
        const EventData& data = *Events().KindData(kind);
        const int now = GamePlaySytem::CurrentTime();
        EachEvent entry;
        entry.id = kind;
        entry.tid = std::to_string(kind) + "_" + std::to_string(now);
        // The field has two meanings. For a counted kind it is the number left; for a timed kind
        // it is the clock second at which the event ends, so a duration of 90 drawn at 1000 is
        // stored as 1090.
        entry.cd = data.type == RandomEventCtrl::kCountBased ? data.cd : now + data.cd;
        Events().eventProg.data.push_back(entry);
        // ShowContent takes no argument, so the new entry has to be named as the current event
        // before the call.
        Events().currentEventTID = entry.tid;
        Events().eventProg.executeCd = -1;
        Events().ShowContent();
        Frames(1);
    }
};

// The game draws the kind itself, so the checks must hold for whichever one comes: a title that is
// not empty and contains a percent sign.
TEST_F(MetaPanelsTest, AnEventPopsUpByItselfAndTheCloseLeavesItRunning) {
    Events().eventProg.executeCd = 2;
    ASSERT_TRUE(RunUntil([&] { return PopupShown(); }, 4.0)) << "the countdown draws an event and shows it";
    ASSERT_EQ(Events().eventProg.data.size(), 1u);
    // Taking the front is valid only because exactly one entry was asserted just before. The kind
    // is kept for the debuff check after the close.
    const int kind = Events().eventProg.data.front().id;
    EXPECT_FALSE(Popup().title->text.empty());
    EXPECT_NE(Popup().title->text.find('%'), std::string::npos) << Popup().title->text;

    ASSERT_TRUE(TapElement(std::string(kEventPopup) + "Header/CloseButton"));
    Frames(1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(Events().IsShowing());
    // Only one frame has run since the tap, so the restarted countdown is compared exactly. The
    // timer test lets seconds pass and allows a margin instead.
    EXPECT_EQ(Events().eventProg.executeCd, RandomEventCtrl::kNextEventSeconds) << "the next one in 90 s";
    // A factor below 1 means the event still weighs on the game; 1 is the value once no such event
    // runs.
    EXPECT_LT(Events().CheckDebuff(kind), 1.0f) << "closing without solving leaves the event running";
}

TEST_F(MetaPanelsTest, PayingSolvesTheEventOnceAndOnlyWhenTheMoneySuffices) {
    // ModifyMoney adds a signed amount, so adding the negated balance leaves zero.
    View().ModifyMoney(-View().money());
    Save().lastIncome = 100.0;
    Strike(RandomEventCtrl::kMouse);
    ASSERT_TRUE(PopupShown());
    const double price = Events().SolvePrice();
    ASSERT_GT(price, 0.0);
    ASSERT_LT(View().money(), price) << "lastIncome " << Save().lastIncome;
    EXPECT_EQ(Popup().moneyText->text, ExtensionsUtil::ToShortUnitWithUnits(price));
    EXPECT_FALSE(Popup().moneyBtn->interactable()) << "short of the price";
    // The tap itself must succeed although the button is disabled; the checks that follow prove
    // that it neither closed the popup nor took money.
    ASSERT_TRUE(TapElement(std::string(kEventPopup) + "MoneyButton"));
    Frames(1);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(View().money(), 0.0);

    View().ModifyMoney(price + 10.0);
    Frames(1);
    EXPECT_TRUE(Popup().moneyBtn->interactable());
    // A copy taken after the money was granted, so the grant does not appear in the differences
    // below.
    const RunStatistics before = Statistics();
    const double start = View().money();
    ASSERT_TRUE(TapElement(std::string(kEventPopup) + "MoneyButton"));
    Frames(1);
    EXPECT_FALSE(PopupShown());
    // Income may arrive during the frame, so it is added back. With a start of 60, a price of 50
    // and 4 credited, 14 must remain; a second charge would show at once.
    EXPECT_NEAR(View().money(), start + (Statistics().credited - before.credited) - price, 1e-9)
        << "the price is taken once";
    EXPECT_NEAR(Statistics().purchases - before.purchases, price, 1e-9) << "and is in the ledger";
    // Solved and ended events are counted apart: paying raises the first and must leave the second
    // alone.
    EXPECT_EQ(Statistics().events_solved - before.events_solved, 1);
    EXPECT_EQ(Statistics().events_ended, before.events_ended);
    EXPECT_TRUE(Events().eventProg.data.empty());
    EXPECT_FLOAT_EQ(Events().CheckDebuff(RandomEventCtrl::kMouse), 1.0f);
}

TEST_F(MetaPanelsTest, AWatchedVideoSolvesTheEventAndAMissingOneChangesNothing) {
    Strike(RandomEventCtrl::kCarAccident);
    // With this mode the host gives no answer to the video request, so the event has to stay as it
    // was.
    host->SetAnswers({HeadlessHost::Answers::Mode::Never, 0.0f});
    ASSERT_TRUE(TapElement(std::string(kEventPopup) + "VideoButton"));
    Frames(2);
    EXPECT_TRUE(PopupShown()) << "no video, no change";
    EXPECT_EQ(Events().eventProg.data.size(), 1u);

    // Read after the failed attempt and compared with at least, because customers may pay during
    // the two frames.
    const double money = View().money();
    host->SetAnswers({HeadlessHost::Answers::Mode::AtOnce, 0.0f});
    ASSERT_TRUE(TapElement(std::string(kEventPopup) + "VideoButton"));
    Frames(2);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Events().eventProg.data.empty());
    EXPECT_GE(View().money(), money) << "a video costs no money";
}

TEST_F(MetaPanelsTest, TheTimerCountsDownAndTheEventThatRunsOutTakesItsPopupAway) {
    Strike(RandomEventCtrl::kRain);
    // This reference into the list is read only here, before the event can end and its entry be
    // removed. The later change fetches the front entry anew.
    const EachEvent& entry = Events().eventProg.data.front();
    // More than three seconds must be left, or the two-second wait below could already end the
    // rain.
    ASSERT_GT(entry.cd - GamePlaySytem::CurrentTime(), 3);
    const std::string first = Popup().title->text;
    Seconds(2.0);
    EXPECT_NE(Popup().title->text, first) << "the time left counts down while the popup shows";
    // The rain ends a second from now.
    Events().eventProg.data.front().cd = GamePlaySytem::CurrentTime() + 1;
    const RunStatistics before = Statistics();
    // Long enough for the remaining second to run out and for the popup to go.
    Seconds(2.5);
    EXPECT_EQ(Statistics().events_ended - before.events_ended, 1) << "ended by itself";
    EXPECT_EQ(Statistics().events_solved, before.events_solved);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(Events().eventProg.data.empty());
    // Part of the wait came after the restart, so up to three seconds may be gone: with a schedule
    // of 90 the countdown must still be above 87.
    EXPECT_GT(Events().eventProg.executeCd, RandomEventCtrl::kNextEventSeconds - 3)
        << "the schedule starts over";
}

TEST_F(MetaPanelsTest, ACountedEventShowsItsCountAsACountAndCountsDown) {
    Strike(RandomEventCtrl::kVendingMachineError);
    const EventData& data = *Events().KindData(RandomEventCtrl::kVendingMachineError);
    ASSERT_EQ(data.type, RandomEventCtrl::kCountBased);
    // The debuff is stored as a fraction, so it is multiplied by 100 before the percent sign is
    // added.
    const std::string debuff = TextFormat::Decimals(data.debuff * 100.0, 2, true) + "%";
    // Rebuilds the whole title for a given count, so the same wording is compared before and after
    // the countdown and only the number differs.
    const auto expected = [&](int left) {
        return TextFormat::Format(LocalizedText("EVENT_INFO_4", "UI"), {std::to_string(left), debuff});
    };
    EXPECT_EQ(Popup().title->text, expected(data.cd));
    EXPECT_EQ(Popup().title->text.find(std::to_string(data.cd) + "s"), std::string::npos) << "not seconds";
    // Uses up one of the event's counts. The entry holds its own copy, so data.cd stays at the
    // kind's starting count and the title must show one less.
    Events().EventCdDown(RandomEventCtrl::kVendingMachineError);
    Frames(1);
    EXPECT_EQ(Popup().title->text, expected(data.cd - 1));
}

TEST(RandomEventPopupText, TheRemainderIsATimeForATimedKindAndACountForACountedOne) {
    EventData timed;
    timed.type = RandomEventCtrl::kTimeBased;
    EventData counted;
    counted.type = RandomEventCtrl::kCountBased;
    EachEvent entry;
    // With the clock at 1000, the same stored 1090 reads as 1090 for a counted kind and as 90
    // seconds for a timed one.
    entry.cd = 1090;
    EXPECT_EQ(RandomEventPopup::RemainingText(counted, entry, 1000), "1090");
    EXPECT_EQ(RandomEventPopup::RemainingText(timed, entry, 1000),
              IntExtensions::ToShortReadableTime(90, 2, TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY));
    // Now the timed kind's end lies 997 seconds in the past. The difference must be held at zero,
    // while the counted kind still shows its 3.
    entry.cd = 3;
    EXPECT_EQ(RandomEventPopup::RemainingText(counted, entry, 1000), "3");
    EXPECT_EQ(RandomEventPopup::RemainingText(timed, entry, 1000),
              IntExtensions::ToShortReadableTime(0, 2, TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY))
        << "a time already past reads as none left";
}

TEST_F(MetaPanelsTest, AMissionIsClaimedThroughItsPanelOnceAndTheBadgeGoes) {
    MissionController& missions = *MissionController::Current();
    const int current = missions.currentId();
    ASSERT_NE(current, MissionController::kNoMission);
    // What is needed from this mission is read before the claim, because CurrentMission gives the
    // next one afterwards.
    const MissionData& mission = *missions.CurrentMission();
    EXPECT_FALSE(Badge("MissionButton")->activeSelf());
    // Each call counts one action, so a condition of 5 takes five calls to complete.
    for (int action = 0; action < mission.condition; ++action)
        missions.SetProgress(current);
    Frames(1);
    EXPECT_TRUE(Badge("MissionButton")->activeSelf()) << "a mission done and unclaimed";

    // Set before the panel opens, so the reward read below has an income behind it; the later
    // doubling must not move that reward.
    Save().lastIncome = 120.0;
    ASSERT_TRUE(TapElement(std::string(kSideButtons) + "MissionButton"));
    MissionMenu& menu = *Ui()._missionMenu;
    ASSERT_TRUE(RunUntil([&] { return Settled(&menu); }, 2.0));
    EXPECT_EQ(menu.process_num->text,
              std::to_string(mission.condition) + "/" + std::to_string(mission.condition));
    ASSERT_TRUE(menu.getRewardBtn->interactable());

    const double reward = missions.reward;
    const double money = View().money();
    const RunStatistics before = Statistics();
    const int gems = View().gems();
    const bool paysMoney = mission.type == MissionController::kMoneyReward;
    // Income that grows while the panel is open does not change the payment.
    Save().lastIncome *= 2.0;
    ASSERT_TRUE(TapElement("UI/Menus/MissionMenu/Body/ClaimButton"));
    Frames(1);
    // The result is left unchecked on purpose: whether or not the second tap finds a button to
    // press, the reward may be paid only once.
    TapElement("UI/Menus/MissionMenu/Body/ClaimButton");
    Frames(1);
    // What came in less what was spent: 130 credited and 20 paid out give a net of 110.
    const double net =
        (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    // What was credited besides the customers' payments and tips.
    const double rewards = (Statistics().credited - before.credited) -
                           (Statistics().payments - before.payments) - (Statistics().tips - before.tips);
    EXPECT_NEAR(View().money() - money, net, 1e-9) << "every change of the money is in the ledger";
    if (paysMoney) {
        EXPECT_NEAR(rewards, reward, 1e-9) << "the reward, once";
        EXPECT_EQ(View().gems(), gems);
    } else {
        // The reward is held as a floating-point number, while gems are whole, hence the cast.
        EXPECT_EQ(View().gems() - gems, static_cast<int>(reward)) << "paid once";
    }
    EXPECT_FALSE(Badge("MissionButton")->activeSelf());
    // The 0.2 seconds on top let the delayed change to the next mission happen before the panel is
    // read.
    Seconds(MissionController::kNextMissionDelay + 0.2);
    const MissionData& next = *missions.CurrentMission();
    EXPECT_EQ(menu.process_num->text, "0/" + std::to_string(next.condition)) << "the next mission shows";
    EXPECT_FALSE(menu.getRewardBtn->interactable());

    ASSERT_TRUE(TapElement("UI/Menus/MissionMenu/Header/BackButton"));
    ASSERT_TRUE(RunUntil([&] { return Ui().CurrentMenu == nullptr; }, 2.0));
}

TEST_F(MetaPanelsTest, AnAchievementTierIsClaimedThroughItsRowOnce) {
    AchievementCtrl& achievements = *AchievementCtrl::Current();
    // Clears every achievement, because another one already claimable would light the badge and
    // could take the top row.
    for (AchievementProgress& entry : achievements.achvProg) {
        entry.progress = 0;
        for (int& state : entry.rewardState)
            state = AchievementCtrl::kTierOpen;
    }
    Frames(1);
    EXPECT_FALSE(Badge("AchievementButton")->activeSelf());
    // The same index picks the achievement's data and its row, so both lists must keep the same
    // order.
    constexpr int kParkingUpgrades = 6;
    const AchievementData& data = achievements.achvData[kParkingUpgrades];
    // Two thresholds met at once: two claims, lowest first.
    achievements.SetProgress(kParkingUpgrades, data.condition[1]);
    Frames(1);
    EXPECT_TRUE(Badge("AchievementButton")->activeSelf());

    ASSERT_TRUE(TapElement(std::string(kSideButtons) + "AchievementButton"));
    AchievementMenu& menu = *Ui()._achievementMenu;
    ASSERT_TRUE(RunUntil([&] { return Settled(&menu); }, 2.0));
    ASSERT_EQ(menu.items.size(), achievements.achvData.size()) << "one row per achievement";
    // The index follows the achievements, not the screen. Sorting moves the row among its
    // siblings, so this reference stays on the same achievement wherever the row stands.
    AchievementItem& row = *menu.items[kParkingUpgrades];
    EXPECT_EQ(row.gameObject()->transform().GetSiblingIndex(), 0) << "a claimable row comes first";
    EXPECT_EQ(row.reward_text->text, std::to_string(data.reward[0]));

    const int gems = View().gems();
    ASSERT_TRUE(TapElement("UI/Menus/AchievementMenu/Body/Viewport/Content/" + row.gameObject()->name +
                           "/ClaimButton"));
    Frames(1);
    EXPECT_EQ(View().gems(), gems + data.reward[0]);
    EXPECT_EQ(row.reward_text->text, std::to_string(data.reward[1])) << "the next tier, met already";
    EXPECT_EQ(row.gameObject()->transform().GetSiblingIndex(), 0) << "still claimable: still on top";
    EXPECT_TRUE(Badge("AchievementButton")->activeSelf());

    // The second tier is claimed through the handler itself, without a tap.
    row.ClickGetReward();
    Frames(1);
    EXPECT_EQ(View().gems(), gems + data.reward[0] + data.reward[1]);
    EXPECT_FALSE(row.rewardBtn->interactable()) << "the third tier is not met";
    // Calling the handler directly gets past the disabled button, so the handler must refuse an
    // unmet tier by itself.
    row.ClickGetReward();
    EXPECT_EQ(View().gems(), gems + data.reward[0] + data.reward[1]) << "each tier pays once";
    EXPECT_FALSE(Badge("AchievementButton")->activeSelf());
}

} // namespace
