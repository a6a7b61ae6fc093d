/*
 * Plays the timed rewards through the interface of a running game: taps go in by element path or
 * world point, and the results are read from the game's singletons, the save-wide end times in
 * GamePlaySytem::BuffCd and the host's list of requests. The boost tests follow one cycle, from
 * menu to video, end time, countdown and the button's return. The VIP tests first wait for a
 * parked car, then open its offer, answer it and check the prize and the car's departure. Values
 * are noted before each tap and compared afterwards, because the market keeps running in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "MenuFixture.h"
#include "common/IntExtensions.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "simulation/BusController.h"
#include "simulation/CarVipAnimator.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipSystem.h"
#include "ui/MarketMenu.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/PopUpSystem.h"
#include "ui/RandomEventPopup.h"
#include "ui/UISystem.h"
#include "ui/VideoADView.h"
#include "ui/WatchVipVideoPopup.h"

namespace {

// Both prefixes end in a slash so that an item or child name can be appended directly: kBoosts +
// "BUS" is the row, and "/VideoButton" after it is the button. The similarly named kBoosts_
// further down is the table of cases.
constexpr const char* kBoosts = "UI/Menus/MultiplyEarningsMenu/Body/Boosts/Content/";
constexpr const char* kVipPopup = "UI/PopUps/Column/WatchVipVideoPopup/";

// The timed rewards played as a player plays them: the boosts' panels in the earnings menu, and the VIP car
// with its offer.
class TimedRewardsPlayTest : public MenuFixture {
protected:
    // The income a VIP car's money prize is computed from: the prize must be this figure times
    // CarVipController::kMoneyMinutes.
    static constexpr double kIncome = 100.0;

    // The fixture's constructor runs before SetUp, so the tutorial preference already stands one
    // past the last step of the first part when MenuFixture::SetUp runs.
    TimedRewardsPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }
    // The income is written after the base set-up and before any VIP car is asked for, so a money
    // prize has a known basis.
    void SetUp() override {
        MenuFixture::SetUp();
        Save().lastIncome = kIncome;
    }

    static int Now() { return GamePlaySytem::CurrentTime(); }
    static int Achievement(int index) { return AchievementCtrl::Current()->achvProg[index].progress; }
    // Puts mission `index` first, with no progress yet.
    static void MakeCurrentMission(int index) {
        // The mission goes in front of the existing ones, which stay behind it. Progress is zeroed
        // because mProgress is a single counter, not one per mission, and would otherwise carry
        // over what the former mission had reached.
        MissionController& missions = *MissionController::Current();
        missions.mId.insert(missions.mId.begin(), index);
        missions.mProgress = 0;
    }
    static int MissionProgress() { return MissionController::Current()->mProgress; }

    // The earnings menu, open on the boost `item`.
    void OpenBoosts(const std::string& item) {
        UISystem::instance->ShowMultiplyEarningMenu(item);
        ASSERT_TRUE(RunUntil(
            [] {
                // Both conditions are needed: the menu can already be the current one while its
                // transition is still running, and a tap should wait for the end of that.
                return UISystem::instance->CurrentMenu == UISystem::instance->_multiplyEarningsMenu &&
                       !UISystem::instance->IsMenuTransitioning;
            },
            2.0));
    }
    void CloseMenu() {
        UISystem::instance->HideCurrentMenu();
        ASSERT_TRUE(RunUntil([] { return UISystem::instance->CurrentMenu == nullptr; }, 2.0));
    }
    // The row is looked up by path on every call instead of being kept, so the helpers built on it
    // also work on the new objects after a reopen.
    VideoADView& Panel(const std::string& item) {
        GameObject* row = FindByPath(kBoosts + item);
        EXPECT_NE(row, nullptr) << item;
        return *row->GetComponent<VideoADView>();
    }
    bool ButtonShown(const std::string& item) { return Panel(item).videoBtn->activeInHierarchy(); }
    const std::string& CountDown(const std::string& item) { return Panel(item).countDown->text; }

    // The placement of the last video asked of the host; empty when none was.
    std::string LastVideo() const {
        // Walks from the newest request to the oldest and skips other methods, so a later request
        // of another kind does not hide the video.
        for (auto request = host->requests().rbegin(); request != host->requests().rend(); ++request) {
            if (request->method == "ShowRewardVideo" && !request->arguments.empty())
                return std::get<std::string>(request->arguments.front());
        }
        return "";
    }

    CarVipSystem& Vip() { return *GamePlaySytem::instance->carVipSystem; }
    // Brings a VIP car within `delay` seconds and waits until it stands at its spot.
    CarVipController* ParkedVipCar(float delay) {
        // The spawn delay is only the wait before the car sets out. The 60 seconds added to the
        // limit are for the drive, so a delay of 2 allows 62 seconds in all.
        Vip().NextSpawnDelay = delay;
        const bool parked = RunUntil(
            [this] {
                return Vip()._currentVipCar &&
                       Vip()._currentVipCar->_Status == CarVipController::eStatus::PARKING;
            },
            delay + 60.0);
        EXPECT_TRUE(parked) << "a VIP car parks";
        // Null when no car parked in time, so callers assert on the result before using it.
        return parked ? Vip()._currentVipCar : nullptr;
    }
    WatchVipVideoPopup& VipPopup() { return *UISystem::instance->_popupSystem->_watchVipVideoPopup; }
    bool VipPopupShown() { return VipPopup().gameObject()->activeInHierarchy(); }
};

// One boost panel: its row in the earnings menu, its end time, its length, its countdown right after the
// video, and its achievement.
struct BoostCase {
    const char* item;
    // A pointer to a member, so one loop can read a different end time of the shared BuffCd for
    // each case, as in BuffCd.*boost.expiry.
    int CDTime::*expiry;
    int seconds;
    const char* video;
    const char* countdown;
    int achievement;
};

// Two rows ask for the same video "G", so the video alone does not tell them apart; the end time
// and the achievement do. The countdown is the length in its short form: 600 seconds is "10m",
// 3600 is "1h".
const BoostCase kBoosts_[] = {
    {"CLEANER", &CDTime::efficiencyUpCD, 600, "E", "10m", 16},
    {"BUS", &CDTime::busCD, 300, "F", "5m", 17},
    {"VENDING", &CDTime::vendingMachineCD, 600, "G", "10m", 18},
    {"PARKINGMANAGER", &CDTime::ParkingManagerCD, 3600, "G", "1h", 19},
};

TEST_F(TimedRewardsPlayTest, EachPanelSellsItsBoostForOneVideoAndHidesItsButtonWhileItWorks) {
    for (const BoostCase& boost : kBoosts_) {
        SCOPED_TRACE(boost.item);
        OpenBoosts(boost.item);
        EXPECT_TRUE(ButtonShown(boost.item));
        EXPECT_EQ(CountDown(boost.item), "");

        const int achievements = Achievement(boost.achievement);
        // Read before the tap, since the end time is an absolute time counted from the click: a
        // click at 1000 on CLEANER must give 1600.
        const int clicked = Now();
        ASSERT_TRUE(TapElement(std::string(kBoosts) + boost.item + "/VideoButton"));
        EXPECT_EQ(LastVideo(), boost.video);
        EXPECT_EQ(GamePlaySytem::BuffCd.*boost.expiry, clicked + boost.seconds);
        EXPECT_EQ(Achievement(boost.achievement), achievements + 1);
        EXPECT_FALSE(ButtonShown(boost.item));
        EXPECT_EQ(CountDown(boost.item), boost.countdown) << "the full time at once";

        // No second video while the boost works, even when asked for without the button.
        const size_t requests = host->requests().size();
        // The button is hidden now, so the handler is called directly. The request count staying
        // the same shows that the panel itself refuses, not just the missing button.
        Panel(boost.item).OnClickVideo();
        EXPECT_EQ(host->requests().size(), requests);
        Seconds(2.0);
        // An unchanged end time shows that the refused click did not extend the boost.
        EXPECT_EQ(GamePlaySytem::BuffCd.*boost.expiry, clicked + boost.seconds);
        EXPECT_NE(CountDown(boost.item), boost.countdown) << "the countdown runs";
        EXPECT_FALSE(ButtonShown(boost.item));
        // Each pass starts from a closed menu, so the next boost is reached by opening the menu on
        // its own item.
        CloseMenu();
    }
}

TEST_F(TimedRewardsPlayTest, ABoostKeepsWorkingAcrossARestartAndItsButtonComesBackAtTheExpiry) {
    OpenBoosts("CLEANER");
    ASSERT_TRUE(TapElement(std::string(kBoosts) + "CLEANER/VideoButton"));
    const int expiry = GamePlaySytem::BuffCd.efficiencyUpCD;
    ASSERT_GT(expiry, Now());
    // The efficiency factor is 1.2 while the cleaner's boost runs and 1.0 once it is over, so it
    // shows the effect and not only the timer.
    EXPECT_FLOAT_EQ(GamePlaySytem::instance->_efficiencyUp(), 1.2f);

    Reopen(300);
    Open();
    Seconds(1.0);
    // The stored end is a point in time, not a remaining length, so the restart must bring back
    // exactly the same number. A larger one would mean the boost had begun again.
    EXPECT_EQ(GamePlaySytem::BuffCd.efficiencyUpCD, expiry);
    EXPECT_FLOAT_EQ(GamePlaySytem::instance->_efficiencyUp(), 1.2f) << "the cleaner still works";
    // The reopened game may already show a menu of its own, which is closed first so that the
    // boosts open from a clean state.
    if (UISystem::instance->CurrentMenu) CloseMenu();
    OpenBoosts("CLEANER");
    EXPECT_FALSE(ButtonShown("CLEANER")) << "still counting down after the restart";
    // Time has passed since the click, so the expected text is formatted from what is left instead
    // of being a fixed string.
    EXPECT_EQ(CountDown("CLEANER"),
              IntExtensions::ToShortReadableTime(expiry - Now(), -1, TimeExtensionsUtil::SECOND,
                                                 TimeExtensionsUtil::DAY));

    // The boost runs out while the menu is open: the button is back within a second.
    GamePlaySytem::BuffCd.efficiencyUpCD = Now() + 1;
    // The end was just moved to one second from now. Waiting up to 3 seconds leaves room for the
    // panel to notice it without the menu being reopened.
    EXPECT_TRUE(RunUntil([this] { return ButtonShown("CLEANER"); }, 3.0));
    EXPECT_EQ(CountDown("CLEANER"), "");
    EXPECT_FLOAT_EQ(GamePlaySytem::instance->_efficiencyUp(), 1.0f);
}

// The bus panel depends on two things, the end time and the bus's own state. The test lets them
// end one after the other to show that the button needs both.
TEST_F(TimedRewardsPlayTest, TheBusPanelSaysTheBusIsBusyUntilTheBusHasLeft) {
    BusController& bus = *BusController::_instance;
    ASSERT_EQ(bus.state, BusController::BusState::NONE);
    // Set before the tap, so that the bus called by the video counts towards this mission.
    MakeCurrentMission(5);
    OpenBoosts("BUS");
    ASSERT_TRUE(TapElement(std::string(kBoosts) + "BUS/VideoButton"));
    EXPECT_EQ(bus.state, BusController::BusState::WAY_TO_MARKET) << "the bus drives to its stop";
    EXPECT_EQ(MissionProgress(), 1);

    // The time is up, but the bus is still in the market.
    GamePlaySytem::BuffCd.busCD = Now();
    // With the end time reached, the countdown gives way to this text for as long as the bus state
    // is not NONE.
    ASSERT_TRUE(RunUntil([this] { return CountDown("BUS") == "Bus on its way"; }, 3.0));
    EXPECT_FALSE(ButtonShown("BUS")) << "no second bus while the first is busy";
    const size_t requests = host->requests().size();
    Panel("BUS").OnClickVideo();
    EXPECT_EQ(host->requests().size(), requests);

    // Gone: the panel offers the bus again.
    bus.state = BusController::BusState::NONE;
    // The state was set by hand instead of waiting for the bus to drive out. The panel picks it up
    // by itself while the menu stays open.
    EXPECT_TRUE(RunUntil([this] { return ButtonShown("BUS"); }, 3.0));
    EXPECT_EQ(CountDown("BUS"), "");
}

TEST_F(TimedRewardsPlayTest, TheParkingManagerPanelIsAlsoInHisMenu) {
    engine->Shared<MenuOpeners>().ShowParkingManagerMenu();
    ASSERT_TRUE(RunUntil([] { return !UISystem::instance->IsMenuTransitioning; }, 2.0));
    const std::string row = "UI/Menus/ParkingManagerMenu/Content/ManagerBoost/";
    ASSERT_TRUE(TapElement(row + "VideoButton"));
    // The boost lasts 3600 seconds from the click. Comparing with 3500 leaves 100 seconds for the
    // clock to move on before this line.
    EXPECT_GT(GamePlaySytem::BuffCd.ParkingManagerCD, Now() + 3500);
    EXPECT_FALSE(FindByPath(row + "VideoButton")->activeInHierarchy());
    EXPECT_EQ(FindByPath(row + "CountDown")->GetComponent<Label>()->text, "1h");
}

// How a VIP car's offer is answered, and the mission that is current meanwhile.
struct VipCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    bool watch;
    // The mission put in front before the offer is answered. Watching must bring it to 1,
    // declining must leave it at 0.
    int mission;
};

// Takes the whole fixture over and adds the parameter, so the helpers above serve each answer
// alike.
class VipOfferPlayTest : public TimedRewardsPlayTest, public ::testing::WithParamInterface<VipCase> {};

TEST_P(VipOfferPlayTest, TheCarLeavesAfterItsOfferAndTheNextOneComes) {
    const VipCase& answer = GetParam();
    CarVipController* car = ParkedVipCar(2.0f);
    ASSERT_NE(car, nullptr);
    MakeCurrentMission(answer.mission);
    const int prizes = Achievement(WatchVipVideoPopup::kAchievement);

    // A tap on the car, through the camera as a finger taps it.
    ASSERT_NE(car->_carAnimator, nullptr);
    // The camera is brought to the car and given a frame before the car's world position is turned
    // into a tap, since that tap depends on where the camera looks.
    CameraMovementController::MoveCamera(car->transform(), 0.0f);
    Frames(1);
    ASSERT_TRUE(TapWorld(car->_carAnimator->transform()->position()));
    ASSERT_TRUE(RunUntil([this] { return VipPopupShown(); }, 1.0)) << "the tap opens the offer";
    EXPECT_TRUE(car->HasBeenClicked());
    WatchVipVideoPopup& popup = VipPopup();
    // The kind of prize is drawn by the game and not fixed here, so the checks branch on _hasGems
    // and hold for either draw. Exactly one of the two prize areas may be visible.
    EXPECT_EQ(popup._hasGems, car->HasGemAsReward);
    EXPECT_TRUE((popup._hasGems ? popup._gemArea : popup._moneyArea)->activeSelf());
    EXPECT_FALSE((popup._hasGems ? popup._moneyArea : popup._gemArea)->activeSelf());
    if (!popup._hasGems) {
        EXPECT_DOUBLE_EQ(popup.moneyTotal, kIncome * CarVipController::kMoneyMinutes);
    }

    const int gems = View().gems();
    // The running total of money credited, used instead of the balance because purchases would
    // lower the balance.
    const double credited = Statistics().credited;
    ASSERT_TRUE(TapElement(std::string(kVipPopup) + (answer.watch ? "WatchButton" : "Header/CloseButton")));
    Frames(2);
    EXPECT_FALSE(VipPopupShown());
    EXPECT_FALSE(UISystem::instance->_popupSystem->_background->activeSelf()) << "the dimming goes too";
    EXPECT_EQ(car->_Status, CarVipController::eStatus::LEAVE_TO_PARKING) << "the car drives off";
    if (answer.watch) {
        EXPECT_EQ(LastVideo(), "B");
        // A money prize must leave the gems as they were, hence the added 0.
        EXPECT_EQ(View().gems(), gems + (popup._hasGems ? popup.gemsTotal : 0));
        if (!popup._hasGems) {
            // At least the prize, not exactly: the market may earn more during the tap and the two
            // frames.
            EXPECT_GE(Statistics().credited - credited, popup.moneyTotal);
        }
        EXPECT_EQ(MissionProgress(), 1);
        EXPECT_EQ(Achievement(WatchVipVideoPopup::kAchievement), prizes + 1);
    } else {
        EXPECT_EQ(View().gems(), gems) << "declined: nothing paid";
        EXPECT_EQ(MissionProgress(), 0);
        EXPECT_EQ(Achievement(WatchVipVideoPopup::kAchievement), prizes);
    }

    // The departing car stays the current one until it has gone, so this wait comes before the
    // next one is asked for.
    ASSERT_TRUE(RunUntil([this] { return Vip()._currentVipCar == nullptr; }, 60.0)) << "the car is gone";
    EXPECT_NE(ParkedVipCar(2.0f), nullptr) << "and the next VIP car comes";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, VipOfferPlayTest,
    ::testing::Values(VipCase{"Watched", true, WatchVipVideoPopup::kMission},
                      VipCase{"WatchedSecondMission", true, WatchVipVideoPopup::kSecondMission},
                      VipCase{"Declined", false, WatchVipVideoPopup::kMission}),
    [](const ::testing::TestParamInfo<VipCase>& info) { return std::string(info.param.name); });

// Opens the offer with fixed values of 17 gems and no money, so the gem branch is covered whatever
// the parked car drew.
TEST_F(TimedRewardsPlayTest, AGemPrizeIsPaidInGems) {
    CarVipController* car = ParkedVipCar(2.0f);
    ASSERT_NE(car, nullptr);
    // The one draw in ten that gives gems, as the car's tap hands it over.
    ASSERT_TRUE(engine->Shared<MenuOpeners>().ShowVipOffer(true, 17, 0.0, car->transform()->position()));
    Frames(1);
    EXPECT_EQ(FindByPath(std::string(kVipPopup) + "Prize/GemArea/Amount")->GetComponent<Label>()->text, "17");
    const int gems = View().gems();
    const double money = View().money();
    const RunStatistics before = Statistics();
    ASSERT_TRUE(TapElement(std::string(kVipPopup) + "WatchButton"));
    EXPECT_EQ(View().gems(), gems + 17);
    // The market may trade while the video is answered, so the expected balance is rebuilt from
    // the statistics: 1000 with 30 credited and 10 spent must be 1020.
    EXPECT_DOUBLE_EQ(View().money(), money + (Statistics().credited - before.credited) -
                                         (Statistics().purchases - before.purchases))
        << "no money with a gem prize";
    // The car was never tapped here, yet the end of the offer still sends it off.
    EXPECT_EQ(car->_Status, CarVipController::eStatus::LEAVE_TO_PARKING);
}

TEST_F(TimedRewardsPlayTest, TheNewsOfAnEventWaitsWhileAVipOfferIsOpen) {
    CarVipController* car = ParkedVipCar(2.0f);
    ASSERT_NE(car, nullptr);
    // An event's news on screen, as a new event brings it.
    RandomEventCtrl& events = *RandomEventCtrl::Current();
    const int kind = RandomEventCtrl::kRain;
    // A count-based event stores its plain count, while a timed one stores an absolute end, the
    // current time plus its cd. The entry built below follows that rule.
    const EventData& data = *events.KindData(kind);
    const std::string tid = std::to_string(kind) + "_" + std::to_string(Now());
    events.eventProg.data.push_back(
        {kind, tid, data.type == RandomEventCtrl::kCountBased ? data.cd : Now() + data.cd, false});
    // Must equal the id of the entry just added, which joins the kind and the current time, so
    // that the current event and its data belong together.
    events.currentEventTID = tid;
    events.ShowContent();
    Frames(2);
    PopUpSystem& popups = *UISystem::instance->_popupSystem;
    ASSERT_EQ(popups._currentPopup, UISystem::instance->_eventPopup);

    car->OnClickEvent();
    // A full second of play gives the news the chance to take the offer's place if it were going
    // to.
    Seconds(1.0);
    EXPECT_EQ(popups._currentPopup, &VipPopup()) << "the offer is not pushed away by the news";
    ASSERT_TRUE(TapElement(std::string(kVipPopup) + "Header/CloseButton"));
    Frames(2);
    EXPECT_EQ(car->_Status, CarVipController::eStatus::LEAVE_TO_PARKING);
    // The news was only held back, so closing the offer must make the very same popup current
    // again without a new event.
    EXPECT_EQ(popups._currentPopup, UISystem::instance->_eventPopup) << "the news comes back";
}

TEST_F(TimedRewardsPlayTest, WithoutAPopupATappedVipCarStillLeaves) {
    CarVipController* car = ParkedVipCar(2.0f);
    ASSERT_NE(car, nullptr);
    // Emptying the opener leaves the car with nobody to show its offer. It must then leave within
    // the click itself, as no frame runs before the check; otherwise it would keep its spot.
    engine->Shared<MenuOpeners>().ShowVipOffer = nullptr;
    car->OnClickEvent();
    EXPECT_EQ(car->_Status, CarVipController::eStatus::LEAVE_TO_PARKING);
}

} // namespace
