#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/AutoPlayHands.h"
#include "core/AutoPlayTimeline.h"
#include "core/GameReport.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/CDTime.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "ui/AutoPlayTapper.h"
#include "ui/FinancialAidItem.h"
#include "ui/TutorialFollower.h"
#include "ui/UISystem.h"
#include "ui/WelcomeBackMenu.h"

namespace {

// The built-in player beside the interface: everything it does goes through taps, as a player's would.
class AutoPlayTapperTest : public MenuFixture {
protected:
    AutoPlayTapperTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    void SetUp() override {
        MenuFixture::SetUp();
        AddPlayer();
    }

    int Achievement(int index) { return GamePlaySytem::instance->_achvCtrl->achvProg[index].progress; }
    double Net(const RunStatistics& before) {
        return (Statistics().credited - before.credited) - (Statistics().purchases - before.purchases);
    }
    const AutoPlayTimeline& Timeline() { return engine->Shared<AutoPlayTimeline>(); }

    // Puts the built-in player with its hands into the game now open, and, as the program does, the follower
    // of the guides (a bus of customers crowds a checkout, and the crowded-queue guide then waits for a tap).
    void AddPlayer() {
        GameObject* object = engine->scene().CreateObject("AutoPlayer");
        player = object->AddComponent<AutoPlayer>();
        object->AddComponent<AutoPlayTapper>()->Serve(*player);
        object->AddComponent<TutorialFollower>();
    }

    AutoPlayer* player = nullptr;
};

TEST_F(AutoPlayTapperTest, PurchasesGoThroughTheMenusAndEveryMenuCloses) {
    ASSERT_NE(player->hands, nullptr) << "the interface is there";
    View().ModifyMoney(5000.0);
    const double money = View().money();
    const RunStatistics before = Statistics();
    const int level = View().FindModel("FRUIT")->level();
    ASSERT_TRUE(RunUntil([&] { return Timeline().purchases.size() >= 6; }, 60.0))
        << Timeline().purchases.size() << " purchases";
    EXPECT_GT(View().FindModel("FRUIT")->level(), level);
    ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 4.0)) << "closed after";
    EXPECT_NEAR(View().money(), money + Net(before), 1e-6);
    double recorded = 0.0;
    for (const auto& purchase : Timeline().purchases)
        recorded += purchase.price;
    EXPECT_NEAR(Statistics().purchases - before.purchases, recorded, 1e-6)
        << "each purchase recorded once, for what it cost";
}

TEST_F(AutoPlayTapperTest, BoostsAreTakenThroughTheirMenus) {
    Save().lastIncome = 100.0;
    const int powerUps = Achievement(14);
    const int aids = Achievement(FinancialAidItem::kVideoAchievement);
    ASSERT_TRUE(
        RunUntil([&] { return GamePlaySytem::CurrentTime() < GamePlaySytem::BuffCd.aidVideoCD; }, 20.0))
        << "the aid video is taken";
    EXPECT_GT(GamePlaySytem::instance->GetVideoMultiplierTimeLeft(), 0) << "and the power-up before it";
    EXPECT_EQ(Achievement(14), powerUps + 1);
    EXPECT_EQ(Achievement(FinancialAidItem::kVideoAchievement), aids + 1);
    Seconds(5.0);
    EXPECT_EQ(Achievement(14), powerUps + 1) << "nothing more to take while both run";

    // The cleaner and the bus, each by the video button of its row in the earnings menu.
    const CDTime& boosts = GamePlaySytem::BuffCd;
    ASSERT_TRUE(RunUntil(
        [&] {
            const int now = GamePlaySytem::CurrentTime();
            return now < boosts.efficiencyUpCD && now < boosts.busCD;
        },
        30.0))
        << "cleaner and bus at work by " << GamePlaySytem::CurrentTime() << ": " << boosts.efficiencyUpCD
        << " " << boosts.busCD;
    EXPECT_EQ(boosts.vendingMachineCD, 0) << "the vending machine is left to the player's taps";
    ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 4.0)) << "closed after";
}

TEST_F(AutoPlayTapperTest, RewardsAreClaimedThroughTheirPanels) {
    MissionController& missions = *MissionController::Current();
    const int current = missions.currentId();
    for (int action = 0; action < missions.CurrentMission()->condition; ++action)
        missions.SetProgress(current);
    ASSERT_TRUE(RunUntil([&] { return missions.currentId() != current; }, 20.0)) << "the mission claimed";
}

TEST_F(AutoPlayTapperTest, NothingIsTappedWhileTheTutorialShows) {
    TutorialController::_instance->gameObject()->SetActive(true);
    View().ModifyMoney(5000.0);
    Seconds(5.0);
    EXPECT_TRUE(Timeline().purchases.empty());
    EXPECT_EQ(UISystem::instance->CurrentMenu, nullptr);
}

// A few minutes of the hands' play, as the run report counts them: the meta-game is alive (missions,
// achievements, events, the VIP car), every change of the money is in the ledger, and the pools stay small.
TEST_F(AutoPlayTapperTest, AFewMinutesOfPlayShowInTheReportsCounts) {
    const double money = View().money();
    const RunStatistics before = Statistics();
    // Long enough for the first event and the first VIP car, which comes after two minutes.
    Seconds(3 * 60.0);
    const Json report = GameReport::Build(*engine, 0.0);
    EXPECT_GE(report["missions_claimed"].get<int>(), 1);
    EXPECT_GE(report["missions_completed"].get<int>(), report["missions_claimed"].get<int>());
    EXPECT_GE(report["achievement_tiers_claimed"].get<int>(), 1);
    EXPECT_GE(report["events_drawn"].get<int>(), 1);
    EXPECT_GE(report["events_drawn"].get<int>(),
              report["events_solved"].get<int>() + report["events_ended"].get<int>());
    EXPECT_GE(report["events_solved"].get<int>(), 1) << "the hands answer an event by its video";
    EXPECT_GE(report["vip_cars_arrived"].get<int>(), 1);
    EXPECT_LE(report["vip_cars_left"].get<int>(), report["vip_cars_arrived"].get<int>());
    EXPECT_GT(report["feedback_pool_high_water"].get<int>(), 0);
    EXPECT_LT(report["walker_pool_high_water"].get<int>(), 1000);
    EXPECT_NEAR(View().money(), money + Net(before), 1e-6);
}

// Back after an hour: the hands double the offer by its video and take it with "continue", never by the
// back button, which would halve it.
TEST_F(AutoPlayTapperTest, TheWelcomeBackOfferIsDoubledAndTaken) {
    Save().lastIncome = 100.0;
    GamePlaySytem::instance->_saveSystem->SaveNow();
    Reopen(static_cast<int64_t>(3600 + engine->time()));
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    Open();
    AddPlayer();
    Seconds(1.0);
    WelcomeBackMenu& offer = *UISystem::instance->welcomeBackMenu;
    ASSERT_EQ(UISystem::instance->CurrentMenu, &offer);
    const double earned = offer._moneyEarned;
    ASSERT_GT(earned, 0.0);
    ASSERT_TRUE(RunUntil([&] { return UISystem::instance->CurrentMenu == nullptr; }, 10.0));
    EXPECT_TRUE(offer.isMultiply) << "the video was watched";
    EXPECT_DOUBLE_EQ(offer.creditedMoney(), 2.0 * earned);
}

// Hands that take every choice and carry none out, to see what the decision offers them.
struct RecordingHands : AutoPlayHands {
    bool Free() const override { return true; }
    bool Carry(const AutoPlayChoice& choice) override {
        carried.push_back(choice);
        return true;
    }
    std::vector<AutoPlayChoice> carried;
};

// Decisions a test makes at most to reach a purchase past the rewards due.
constexpr int kMostDecisions = 40;

// A choice the hands gave up on rests, and the next cheapest purchase is offered meanwhile; after the rest
// the first one comes back.
TEST_F(AutoPlayTapperTest, AChoiceTheHandsGaveUpOnRestsWhileTheNextComes) {
    RecordingHands hands;
    player->hands = &hands;
    View().ModifyMoney(1e5);
    // The next purchase offered; the rewards due on the way are given up on too, and rest.
    const auto nextPurchase = [&] {
        for (int decision = 0; decision < kMostDecisions; ++decision) {
            hands.carried.clear();
            if (!player->Decide() || hands.carried.empty()) break;
            const AutoPlayChoice choice = hands.carried.back();
            if (choice.IsPurchase()) return choice;
            player->Failed(choice);
        }
        ADD_FAILURE() << "no purchase offered";
        return AutoPlayChoice{};
    };
    const AutoPlayChoice first = nextPurchase();
    player->Failed(first);
    const AutoPlayChoice second = nextPurchase();
    EXPECT_NE(second.description, first.description) << "the failed one rests";
    EXPECT_GE(second.price, first.price) << "the next cheapest";
    Seconds(AutoPlayer::kRestAfterFailure + 1.0);
    EXPECT_EQ(nextPurchase().description, first.description) << "back after its rest";
    player->hands = nullptr;
}

} // namespace
