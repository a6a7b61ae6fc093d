/*
 * Checks how achievement progress turns into claimable tiers, gems and a badge, and how saved
 * progress is fitted to the current table. Each test starts with a fresh controller holding the
 * small table below and hands InitList its own saved list. InitList has to come first, because it
 * fills the achvProg entries that the helpers index. The tests then drive SetProgress and
 * GetRewardById and read back the states, the counters, the badge and the save's gems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "meta/AchievementCtrl.h"

namespace {

constexpr int kOpen = AchievementCtrl::kTierOpen;
constexpr int kClaimable = AchievementCtrl::kTierClaimable;
constexpr int kClaimed = AchievementCtrl::kTierClaimed;

// Three achievements: three tiers at 5, 10 and 20 paying 1, 2 and 3 gems; one tier at 1
// paying 7; two tiers at 3 and 6 paying 4 and 5.
constexpr const char* kTable = R"({"data": [
    {"id": 0, "info": "SHOP", "condition": [5, 10, 20], "reward": [1, 2, 3]},
    {"id": 1, "info": "PARKING", "condition": [1], "reward": [7]},
    {"id": 2, "info": "RESEARCH", "condition": [3, 6], "reward": [4, 5]}
]})";

class AchievementCtrlTest : public MetaFixture {
protected:
    // InitList is left to the tests, since what was saved is what differs between them.
    AchievementCtrlTest() {
        Build();
        achievements = Make<AchievementCtrl>("Achievements");
        achievements->red_point = Badge(false);
        achievements->dataTxt = Table("achievements", kTable);
    }
    // The index is unchecked, so id must be below achvProg's size. The result is a copy and does
    // not follow later changes.
    std::vector<int> States(int id) const {
        return achievements->achvProg[static_cast<size_t>(id)].rewardState;
    }
    int Progress(int id) const { return achievements->achvProg[static_cast<size_t>(id)].progress; }
    bool BadgeShown() const { return achievements->red_point->activeSelf(); }

    AchievementCtrl* achievements = nullptr;
};

TEST_F(AchievementCtrlTest, ANewGameStartsEveryAchievementAtZeroAndLeavesTheBadgeAlone) {
    // Switched on beforehand, so that finding it still on proves InitList did not turn it off.
    achievements->red_point->SetActive(true);
    achievements->InitList({});
    ASSERT_EQ(achievements->achvProg.size(), 3u);
    EXPECT_EQ(achievements->achvProg[0], AchievementProgress::Create(0, 3));
    EXPECT_EQ(achievements->achvProg[1], AchievementProgress::Create(0, 1));
    EXPECT_EQ(achievements->achvProg[2], AchievementProgress::Create(0, 2));
    EXPECT_TRUE(BadgeShown()) << "the scene's badge state stands until a threshold is met";
}

TEST_F(AchievementCtrlTest, ProgressAddsOneOrIsSetAndStopsAtTheLastThreshold) {
    achievements->InitList({});
    achievements->SetProgress(2, AchievementCtrl::kAddOne);
    achievements->SetProgress(2, -7);
    EXPECT_EQ(Progress(2), 2) << "any negative value adds one";
    achievements->SetProgress(0, 50);
    // 50 is cut to 20, the last threshold of achievement 0, which also meets all three of its
    // tiers.
    EXPECT_EQ(Progress(0), 20);
    achievements->SetProgress(1, AchievementCtrl::kAddOne);
    achievements->SetProgress(1, AchievementCtrl::kAddOne);
    EXPECT_EQ(Progress(1), 1);
    // Progress may fall: from 20 to 7 it drops below the thresholds 10 and 20, but their tiers
    // stay claimable.
    achievements->SetProgress(0, 7);
    EXPECT_EQ(Progress(0), 7) << "a shop's level is set as it is";
    EXPECT_EQ(States(0), (std::vector<int>{kClaimable, kClaimable, kClaimable})) << "tiers met stay met";
    achievements->SetProgress(3, 1);
    EXPECT_EQ(achievements->achvProg.size(), 3u) << "an id outside the table is ignored";
}

TEST_F(AchievementCtrlTest, AJumpPastSeveralThresholdsMakesEachClaimableOnceLowestFirst) {
    achievements->InitList({});
    // Gems are compared with this starting amount, so the test does not depend on what a new save
    // holds.
    const int gems = save().gems;
    // 12 passes the thresholds 5 and 10 but not 20, so two tiers open up in one call.
    achievements->SetProgress(0, 12);
    EXPECT_EQ(States(0), (std::vector<int>{kClaimable, kClaimable, kOpen}));
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(achievements->ShownTier(0), 0);

    EXPECT_TRUE(achievements->GetRewardById(0, 0));
    EXPECT_FALSE(achievements->GetRewardById(0, 0)) << "a tier pays once";
    EXPECT_FALSE(achievements->GetRewardById(0, 2)) << "an unmet tier does not pay";
    EXPECT_EQ(save().gems, gems + 1);
    EXPECT_EQ(achievements->ShownTier(0), 1);
    EXPECT_EQ(achievements->canget_num, 1);
    EXPECT_TRUE(BadgeShown()) << "the next tier is already met";

    EXPECT_TRUE(achievements->GetRewardById(0, 1));
    // Tier 0 paid 1 and tier 1 paid 2, hence 3 in total; the refused claims added nothing.
    EXPECT_EQ(save().gems, gems + 3);
    // The row has moved on to the third tier, which needs 20 while progress is 12.
    EXPECT_EQ(achievements->ShownState(0), kOpen);
    EXPECT_EQ(achievements->canget_num, 0);
    EXPECT_FALSE(BadgeShown());
}

TEST_F(AchievementCtrlTest, ARowWithEveryTierClaimedShowsItsLastTierComplete) {
    achievements->InitList({});
    achievements->SetProgress(1, AchievementCtrl::kAddOne);
    achievements->SetProgress(2, 6);
    achievements->GetRewardById(1, 0);
    achievements->GetRewardById(2, 0);
    achievements->GetRewardById(2, 1);
    EXPECT_EQ(achievements->ShownTier(1), 0);
    EXPECT_EQ(achievements->ShownTier(2), 1);
    EXPECT_EQ(achievements->ShownState(2), kClaimed);
    // Counts finished achievements, not tiers: three tiers were claimed here, across two
    // achievements.
    EXPECT_EQ(achievements->complete_num, 2);
    EXPECT_EQ(achievements->canget_num, 0);
}

TEST_F(AchievementCtrlTest, ASavedClaimableTierShowsTheBadgeAtStartUp) {
    // The second tier needs 10 and progress is only 5, yet its saved claimable state is kept. No
    // SetProgress follows, so InitList alone must light the badge.
    achievements->InitList({{5, {kClaimed, kClaimable, kOpen}}, {0, {kOpen}}, {0, {kOpen, kOpen}}});
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(achievements->ShownTier(0), 1);
    EXPECT_EQ(achievements->canget_num, 1);
}

TEST_F(AchievementCtrlTest, AShortSavedListIsExtendedAndKeepsWhatThePlayerHas) {
    // Saved before the table had achievements 1 and 2, and before achievement 0 had its third tier.
    achievements->InitList({{12, {kClaimed, kClaimable}}});
    ASSERT_EQ(achievements->achvProg.size(), 3u);
    EXPECT_EQ(Progress(0), 12);
    // The added third tier starts open because 12 is below 20, while the two saved states are
    // kept.
    EXPECT_EQ(States(0), (std::vector<int>{kClaimed, kClaimable, kOpen}));
    EXPECT_EQ(achievements->achvProg[2], AchievementProgress::Create(0, 2));
    // An entry that InitList added has to work like a saved one: 3 meets its first threshold but
    // not the 6 of its second.
    achievements->SetProgress(2, 3);
    EXPECT_EQ(States(2), (std::vector<int>{kClaimable, kOpen}));
    EXPECT_TRUE(BadgeShown());
}

TEST_F(AchievementCtrlTest, ALongSavedListKeepsTheExtraEntriesUntouched) {
    const AchievementProgress extra{40, {kClaimed}};
    achievements->InitList({{0, {kOpen, kOpen, kOpen}}, {1, {kClaimed}}, {0, {kOpen, kOpen}}, extra});
    ASSERT_EQ(achievements->achvProg.size(), 4u);
    EXPECT_EQ(achievements->achvProg[3], extra) << "still saved, should the table grow back";
    // Only achievement 1 counts; the extra entry has its single tier claimed but has no row in the
    // table.
    EXPECT_EQ(achievements->complete_num, 1);
    // Id 3 is a valid index into achvProg but not into the table, and the table decides, so
    // nothing changes.
    achievements->SetProgress(3, 50);
    EXPECT_EQ(achievements->achvProg[3], extra);
}

TEST_F(AchievementCtrlTest, DamagedSavedValuesAreReadSafely) {
    // Covers a negative progress, an unknown state 9, an empty state list, and tiers saved as open
    // although progress 4 already meets the threshold 3. The last one becomes claimable on
    // loading, while the tier at 6 stays open.
    achievements->InitList({{-3, {9, kOpen, kOpen}}, {1, {}}, {4, {kOpen, kOpen}}});
    EXPECT_EQ(Progress(0), 0);
    EXPECT_EQ(States(0), (std::vector<int>{kOpen, kOpen, kOpen}));
    EXPECT_EQ(States(1), (std::vector<int>{kClaimable})) << "a missing state is rebuilt from the progress";
    EXPECT_EQ(States(2), (std::vector<int>{kClaimable, kOpen}));
}

} // namespace
