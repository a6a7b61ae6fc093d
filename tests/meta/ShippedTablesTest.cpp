#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"

namespace {

using ShippedTablesTest = EngineFixture;

// The tables the game ships with hold what the controllers rely on: missions 4 and 9 exist,
// achievements are numbered by position and cover the twenty progress ids, and the six event
// kinds come in their order.
TEST_F(ShippedTablesTest, TheTablesFitTheControllers) {
    auto* missions = engine->scene().CreateObject("Missions")->AddComponent<MissionController>();
    missions->InitList({}, 0);
    EXPECT_GT(missions->mList.size(), static_cast<size_t>(MissionController::kResearchLevelMission));

    constexpr size_t kProgressIds = 20;
    auto* achievements = engine->scene().CreateObject("Achievements")->AddComponent<AchievementCtrl>();
    achievements->InitList({});
    ASSERT_GE(achievements->achvData.size(), kProgressIds);
    for (size_t i = 0; i < achievements->achvData.size(); ++i) {
        const AchievementData& data = achievements->achvData[i];
        EXPECT_EQ(data.id, static_cast<int>(i));
        EXPECT_GE(data.condition.size(), data.reward.size()) << i;
        EXPECT_TRUE(std::is_sorted(data.condition.begin(), data.condition.end())) << i;
    }

    auto* events = engine->scene().CreateObject("Events")->AddComponent<RandomEventCtrl>();
    events->InitList(EventProgress{});
    ASSERT_EQ(events->eventData.size(), static_cast<size_t>(RandomEventCtrl::kRottenFruit + 1));
}

} // namespace
