/*
 * Takes the mission list through its life: a saved or freshly drawn order of table indexes,
 * progress counted on the front entry, a reward fixed when the panel is shown, and a claim that
 * pays it and drops the entry. The tests write their own mission table, name it in dataTxt before
 * InitList loads the order, then act through SetProgress, ShowContent and GetReward and read back
 * mId and mProgress. Later cases give orders and tables that do not fit together and check what is
 * repaired and what is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "meta/MissionController.h"

namespace {

constexpr int kCondition = 3;
constexpr int kMoneyMission = 1;
constexpr double kMoneyAmount = 2.0;
constexpr double kGems = 5.0;

// `count` missions of kCondition actions paying kGems gems, but mission 1 pays kMoneyAmount
// minutes of income, and missions 4 and 9 ask for the given number of level-ups.
std::string Missions(int count = 10, int shopLevels = kCondition, int researchLevels = 1) {
    Json data = Json::array();
    for (int i = 0; i < count; ++i) {
        int condition = kCondition;
        if (i == MissionController::kShopLevelMission) condition = shopLevels;
        if (i == MissionController::kResearchLevelMission) condition = researchLevels;
        const bool money = i == kMoneyMission;
        // The ids in the table start at 1, while mId and SetProgress use zero-based indexes, so
        // mission 6 of the tests is the row with id 7.
        data.push_back({{"id", i + 1},
                        {"info", "mission"},
                        {"condition", condition},
                        {"type", money ? MissionController::kMoneyReward : MissionController::kGemReward},
                        {"amount", money ? kMoneyAmount : kGems}});
    }
    return Json{{"data", data}}.dump(2);
}

class MissionControllerTest : public MetaFixture {
protected:
    MissionControllerTest() {
        Build();
        missions = Make<MissionController>("Missions");
        // The badge starts hidden, so a test that finds it active knows the controller switched it
        // on.
        missions->red_note = Badge(false);
        missions->dataTxt = Table("missions", Missions());
    }

    // SetProgress adds one step a call and ignores missions that are not current, so this finishes
    // `index` only while it is at the front of the order and asks for no more than kCondition
    // actions.
    void Complete(int index) {
        for (int i = 0; i < kCondition; ++i)
            missions->SetProgress(index);
    }
    // Works on a copy, so the controller's own order is untouched. Fresh orders are compared
    // sorted, because the tests fix only which missions are drawn and not their sequence.
    std::vector<int> Sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    MissionController* missions = nullptr;
};

TEST_F(MissionControllerTest, OnlyTheCurrentMissionCountsAndNeverPastItsCondition) {
    // The front entry is the current mission, here 2. Mission 0 is in the order too, but its turn
    // has not come.
    missions->InitList({2, 0, 1}, 0);
    missions->SetProgress(0);
    EXPECT_EQ(missions->mProgress, 0) << "progress for a mission that is not current is lost";
    missions->SetProgress(2);
    missions->SetProgress(2);
    EXPECT_EQ(missions->mProgress, 2);
    EXPECT_FALSE(missions->red_note->activeSelf());
    missions->SetProgress(2);
    // This is the fourth step for a condition of 3; progress stays at 3.
    missions->SetProgress(2);
    EXPECT_EQ(missions->mProgress, kCondition);
    EXPECT_TRUE(missions->red_note->activeSelf());
    EXPECT_TRUE(missions->CanClaim());
}

TEST_F(MissionControllerTest, ASavedOrderIsKeptAndAnEmptyOneIsDrawnFromTheWholeTable) {
    missions->InitList({3, 1}, kCondition);
    EXPECT_EQ(missions->mId, (std::vector<int>{3, 1}));
    EXPECT_EQ(missions->mProgress, kCondition);
    EXPECT_TRUE(missions->red_note->activeSelf()) << "a complete mission shows its badge at start-up";

    missions->InitList({}, 0);
    EXPECT_EQ(Sorted(missions->mId), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(MissionControllerTest, TheRewardIsFixedWhenShownAndPaidOnceWhenClaimed) {
    save().lastIncome = 10.0;
    missions->InitList({kMoneyMission, 6}, 0);
    Complete(kMoneyMission);
    missions->ShowContent();
    // ShowContent fixes the price at 2 minutes of an income of 10, which is 20. Worked out again
    // at claim time, with the income at 50, it would be 100.
    EXPECT_DOUBLE_EQ(missions->reward, kMoneyAmount * 10.0);
    save().lastIncome = 50.0;
    const double money = save().money;

    missions->GetReward();
    // The first claim removes mission 1 and sets progress back to 0, so the second one meets
    // mission 6 unfinished and pays nothing.
    missions->GetReward();
    EXPECT_DOUBLE_EQ(save().money, money + kMoneyAmount * 10.0) << "paid once, at the price shown";
    EXPECT_EQ(missions->mId, (std::vector<int>{6}));
    EXPECT_EQ(missions->mProgress, 0);
    EXPECT_FALSE(missions->red_note->activeSelf());

    // The open panel takes up the next mission's reward by itself within this time; ShowContent is
    // not called again.
    Seconds(0.6);
    EXPECT_DOUBLE_EQ(missions->reward, kGems) << "the panel moves on to the next mission";
    const int gems = save().gems;
    Complete(6);
    missions->GetReward();
    EXPECT_EQ(save().gems, gems + static_cast<int>(kGems));
}

TEST_F(MissionControllerTest, AnUnfinishedMissionCannotBeClaimed) {
    missions->InitList({6}, kCondition - 1);
    missions->ShowContent();
    const int gems = save().gems;
    missions->GetReward();
    EXPECT_EQ(save().gems, gems);
    EXPECT_EQ(missions->mId, (std::vector<int>{6}));
}

TEST_F(MissionControllerTest, AUsedUpOrderIsDrawnAfresh) {
    missions->InitList({6}, 0);
    Complete(6);
    missions->ShowContent();
    missions->GetReward();
    EXPECT_NE(missions->currentId(), MissionController::kNoMission);
    // Claiming the only entry empties the order, so the ten missions of the table are drawn again,
    // mission 6 among them.
    EXPECT_EQ(missions->mId.size(), 10u);
}

// A level mission is drawn only if some shop has strictly more levels left than it asks for. With
// FRUIT at level 1, 99 levels are left: a condition of 99 keeps the mission out and 98 lets it in.
// Research works the same way with 3 levels left, where 3 is refused and 2 is accepted. At level
// 100 no shop level is left, but research is judged apart and is still drawn.
struct EligibilityCase {
    const char* name;
    int shopLevels;
    int researchLevels;
    // FRUIT, the only shop built, with 99 levels and 3 research levels to go.
    int fruitLevel;
    bool shopMissionDrawn;
    bool researchMissionDrawn;
};

class MissionEligibilityTest : public MissionControllerTest,
                               public ::testing::WithParamInterface<EligibilityCase> {};

TEST_P(MissionEligibilityTest, LevelMissionsAreDrawnOnlyWhileSomeShopHasMoreLevelsLeft) {
    const EligibilityCase& c = GetParam();
    // The level has to be set before InitList, since the draw judges the shops as they stand at
    // that moment.
    Shop("FRUIT").level(c.fruitLevel);
    missions->dataTxt = Table("missions", Missions(10, c.shopLevels, c.researchLevels));
    missions->InitList({}, 0);
    const auto& ids = missions->mId;
    // Comparing with exactly 1 also catches a mission drawn twice.
    const auto drawn = [&ids](int index) { return std::count(ids.begin(), ids.end(), index) == 1; };
    EXPECT_EQ(drawn(MissionController::kShopLevelMission), c.shopMissionDrawn);
    EXPECT_EQ(drawn(MissionController::kResearchLevelMission), c.researchMissionDrawn);
    // Eight of the ten missions have no level condition and come up in each case.
    EXPECT_EQ(ids.size(), 8u + (c.shopMissionDrawn ? 1u : 0u) + (c.researchMissionDrawn ? 1u : 0u))
        << "every other mission is drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionEligibilityTest,
                         ::testing::Values(EligibilityCase{"RoomForBoth", 3, 2, 1, true, true},
                                           EligibilityCase{"ExactlyTheLevelsLeft", 99, 3, 1, false, false},
                                           EligibilityCase{"OneMoreLevelLeft", 98, 2, 1, true, true},
                                           EligibilityCase{"ShopAtItsTop", 3, 1, 100, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// savedProgress belongs to the front entry of `saved` and lives or dies with it. {1, 7, 2} loses
// only the 7 behind the front and keeps its progress of 2, while {7, 2} loses its front, so
// mission 2 starts from 0.
struct RepairCase {
    const char* name;
    std::vector<int> saved;
    int savedProgress;
    // Empty: a new order of the whole table is drawn.
    std::vector<int> order;
    int progress;
};

class MissionRepairTest : public MissionControllerTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(MissionRepairTest, ASavedOrderIsRepairedToFitTheTable) {
    const RepairCase& c = GetParam();
    // With five rows the known indexes are 0 to 4, so 7, 8, 9 and -1 in the cases are unknown.
    missions->dataTxt = Table("missions", Missions(5));
    missions->InitList(c.saved, c.savedProgress);
    if (c.order.empty()) {
        EXPECT_EQ(Sorted(missions->mId), (std::vector<int>{0, 1, 2, 3, 4})) << "a fresh order";
    } else {
        EXPECT_EQ(missions->mId, c.order);
    }
    EXPECT_EQ(missions->mProgress, c.progress);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionRepairTest,
    ::testing::Values(RepairCase{"UnknownLaterEntriesDropped", {1, 7, 2}, 2, {1, 2}, 2},
                      RepairCase{"UnknownCurrentDroppedWithItsProgress", {7, 2}, 2, {2}, 0},
                      RepairCase{"NothingKnownLeftRedraws", {9, 8, -1}, 2, {}, 0},
                      RepairCase{"ProgressAboveTheConditionCapped", {3}, 40, {3}, kCondition},
                      RepairCase{"NegativeProgressZero", {3}, -4, {3}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionControllerTest, WithoutATableThereIsNoMissionAndTheSavedOrderIsKept) {
    const std::string whole = Missions();
    // Half of the text breaks off inside the JSON and cannot be parsed. Such a table must behave
    // just like one that does not exist.
    for (const std::string& table : {std::string("data/no_such_table"),
                                     Table("truncated_missions", whole.substr(0, whole.size() / 2))}) {
        SCOPED_TRACE(table);
        missions->dataTxt = table;
        missions->InitList({2, 3}, 1);
        EXPECT_EQ(missions->currentId(), MissionController::kNoMission);
        // Mission 2 is at the front of the saved order, yet without a table it is not current, so
        // the step is lost and progress stays at 1.
        missions->SetProgress(2);
        missions->ShowContent();
        missions->GetReward();
        EXPECT_DOUBLE_EQ(missions->CalculateReward(), 0.0);
        // The next save writes these back, so a repaired table finds the done missions still done.
        EXPECT_EQ(missions->mId, (std::vector<int>{2, 3}));
        EXPECT_EQ(missions->mProgress, 1);
    }
}

} // namespace
