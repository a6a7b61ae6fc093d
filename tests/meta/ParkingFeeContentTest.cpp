/*
 * Follows a parking fee from charge to collection. PayFee adds a share of a minute's income to the
 * waiting reward and a ring runs; after that a tap through GetReward, or the parking manager
 * without a tap, moves the reward into the player's money.
 */
#include <gtest/gtest.h>

#include "core/GameComponents.h"
#include "core/MarketFixture.h"
#include "meta/ParkingFeeContent.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"

namespace {

class ParkingFeeContentTest : public MarketFixture {
protected:
    ParkingFeeContentTest() {
        // Registration comes before Instantiate, because the booth's prefab has to yield a
        // ParkingFeeContent.
        GameComponents::Register(engine->components());
        Build();
        save().lastIncome = 1000.0;
        booth = engine->prefabs().Instantiate("supermarket/fee_booth")->GetComponent<ParkingFeeContent>();
        tip = engine->scene().CreateObject("Tip");
        booth->poptips = tip;
        Frames(1);
    }

    ParkingFeeContent* booth = nullptr;
    GameObject* tip = nullptr;
};

TEST_F(ParkingFeeContentTest, EachCarPaysAShareOfAMinutesIncomeThatGrowsWithTheFeeLevel) {
    booth->PayFee();
    // The share is a float widened to double. A plain 0.002 differs from it by more than
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(booth->reward, 1000.0 * static_cast<double>(0.002f));
    engine->preferences().SetInt(PrefKeys::ParkingFeeLv.name, 2);
    // Fees add up while they wait: about 2 from the first car and 3 at level 2 make 5.
    booth->PayFee();
    EXPECT_DOUBLE_EQ(booth->reward,
                     1000.0 * static_cast<double>(0.002f) + 1000.0 * static_cast<double>(0.003f));
}

TEST_F(ParkingFeeContentTest, TheFeeWaitsForATapAfterItsRingUnlessTheParkingManagerWorks) {
    booth->PayFee();
    const double fee = booth->reward;
    EXPECT_FALSE(tip->activeSelf());
    booth->GetReward();
    EXPECT_DOUBLE_EQ(view->money(), 200.0) << "nothing to collect before the ring has run";
    Seconds(ParkingFeeContent::kDefaultCd + 0.1);
    EXPECT_TRUE(booth->canGet);
    EXPECT_TRUE(tip->activeSelf());
    Seconds(ParkingFeeContent::kDefaultCd);
    EXPECT_DOUBLE_EQ(booth->reward, fee) << "without the manager the fee waits";
    booth->GetReward();
    EXPECT_DOUBLE_EQ(view->money(), 200.0 + fee);
    EXPECT_FALSE(booth->canGet);
    EXPECT_FALSE(tip->activeSelf());

    // The field holds the time at which the manager stops, here an hour ahead.
    GamePlaySytem::BuffCd.ParkingManagerCD = Now() + 3600;
    booth->PayFee();
    Seconds(ParkingFeeContent::kDefaultCd + 0.1);
    EXPECT_DOUBLE_EQ(view->money(), 200.0 + 2.0 * fee) << "the manager collects at the end of the ring";
    EXPECT_FALSE(tip->activeSelf());
}

} // namespace
