/*
 * The lot's numbers and names are checked on a built market without any traffic: the time between
 * cars, the prices of upgrades and research, and the keys for texts and icons. The tests set
 * levels directly on the model and read the results at once, since no frame is needed for them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/MarketFixture.h"

namespace {

using ParkingVisualModelTest = MarketFixture;

TEST_F(ParkingVisualModelTest, ResearchAndTheSanitationWorkerShortenTheCarInterval) {
    // 6 s between cars; each research level adds 0.5 to the rate.
    Build();
    ParkingVisualModel& lot = *view->_parkingVisualModel;
    // The two bonuses multiply: research level 2 gives a rate of 2, a worker bonus of 0.1 makes it
    // 2.2, and 6 / 2.2 is about 2.73 s.
    const struct {
        int researchLevel;
        float carNumUp;
        float seconds;
    } cases[] = {
        {0, 0.0f, 6.0f},
        {1, 0.0f, 6.0f / 1.5f},
        {2, 0.1f, 6.0f / (2.0f * 1.1f)},
    };
    for (const auto& c : cases) {
        lot.researchLevel = c.researchLevel;
        game->_increaseCarNum = c.carNumUp;
        EXPECT_FLOAT_EQ(lot._timeToProduce(), c.seconds) << "research " << c.researchLevel;
    }
}

TEST_F(ParkingVisualModelTest, UpgradesAndResearchEndWithTheirPriceLists) {
    // Two upgrades (300, 600) and two research levels (100, 200).
    Build();
    ParkingVisualModel& lot = *view->_parkingVisualModel;
    EXPECT_EQ(lot.id, "PARKING");
    EXPECT_EQ(lot.level, 1);
    EXPECT_TRUE(lot.canUpgrade());
    // The level is the index into the price list, so a lot of level 1 pays the second price.
    EXPECT_DOUBLE_EQ(lot.GetCostForUpgrade(), 600.0);
    lot.level = 2;
    EXPECT_FALSE(lot.canUpgrade());
    // Past the end of the list the price is the largest double, which keeps a comparison with the
    // player's cash from succeeding.
    EXPECT_EQ(lot.GetCostForUpgrade(), std::numeric_limits<double>::max());

    EXPECT_TRUE(lot.CanLevelUpResearch());
    // Research starts at level 0 and so reads the first price.
    EXPECT_DOUBLE_EQ(lot.NextLevelResearchCost(), 100.0);
    lot.researchLevel = 2;
    EXPECT_FALSE(lot.CanLevelUpResearch());
    EXPECT_FLOAT_EQ(lot.ResearchLevelsProgress(), 1.0f);
    EXPECT_EQ(lot.NextLevelResearchCost(), std::numeric_limits<double>::max());
}

TEST_F(ParkingVisualModelTest, KeysComeFromTheRecordId) {
    Build();
    const ParkingVisualModel& lot = *view->_parkingVisualModel;
    EXPECT_EQ(lot.ResearchNameKey(), "PARKING_RESEARCH");
    EXPECT_EQ(lot.ResearchDescriptionKey(), "PARKING_RESEARCH_DESCRIPTION");
    EXPECT_EQ(lot.ResearchMissingBuildingKey(), "PARKING_RESEARCH_MISSING_BUILDING");
    // Text keys keep the record's upper case, while icon names use lower case.
    EXPECT_EQ(lot.ResearchIconName(), "parking_research");
    EXPECT_EQ(lot.ResearchBonusIconName(), "parking_research_bonus");
    EXPECT_EQ(lot.IconName(), "icon_parking");
}

} // namespace
