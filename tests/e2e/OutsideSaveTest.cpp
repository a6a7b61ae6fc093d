/*
 * Starts the game from save files and clock times that normal play would not produce, and checks
 * that it still runs. A test writes its save or moves the clock first, then opens the game, lets
 * it play and reads the resulting state. Values out of range must come back limited, and the
 * market must still receive cars.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "WholeGameFixture.h"
#include "meta/ParkingFeeContent.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/TemporaryFolder.h"

namespace {

constexpr double kMinute = 60.0;

// Saves no game writes, and a game that must still play from them.
class OutsideSaveTest : public WholeGameFixture {
protected:
    // Replaces the whole save file, so it has to be called before Open reads it.
    void WriteSave(const std::string& text) {
        TemporaryFolder::WriteFile(folder.Path() / "SaveSave.bytes", text);
    }
};

} // namespace

TEST_F(OutsideSaveTest, AnEmptyObjectStillStandsTheFirstShopAndCarsCome) {
    WriteSave("{}");
    Open();
    Seconds(kMinute);
    EXPECT_GE(Save().zones.at("PARKING").level, 1);
    EXPECT_GE(Save().zones.at("FRUIT").level, 1);
    EXPECT_GT(Statistics().cars_spawned, 0) << "a lot of level 0 would never let a car in";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SaveSave.bytes"))
        << "not damage: nothing moved aside";
}

TEST_F(OutsideSaveTest, HostileValuesAreBroughtIntoRangeAndTheGamePlaysOn) {
    WriteSave(R"({"evolution":2147483647,"timestamp":1,"money":50.0,"lastIncome":-8000000.0,)"
              R"("cd":{"finishVideoPowerUpTimer":2147483647,"busCD":-2147483648,"incomeUpCD":5},)"
              R"("zones":{"FRUIT":{"id":"FRUIT","level":2147483647,"productIndex":2147483647},)"
              R"("PARKING":{"id":"PARKING","level":0},"CHECKOUT1":{"id":"CHECKOUT1","level":1}}})");
    // The fee level is kept in the preferences, not in the save, so it needs its own extreme
    // value.
    engine->preferences().SetInt(PrefKeys::ParkingFeeLv.name, 2147483647);
    Reopen(0);
    Open();
    Seconds(kMinute);
    EXPECT_GE(View().money(), 0.0) << "a negative income must not take money while away";
    EXPECT_EQ(Save().zones.at("FRUIT").level, 200);
    // Stages count from zero, so 5 is the sixth.
    EXPECT_EQ(Save().evolution, 5) << "the last stage: the sixth shop";
    EXPECT_LE(GamePlaySytem::instance->GetVideoMultiplierTimeLeft(), 36000 + 1200);
    EXPECT_EQ(GamePlaySytem::BuffCd.incomeUpCD, 0);
    EXPECT_GT(Statistics().cars_spawned, 0);
    // The stored level must count as the highest one allowed, giving the base share plus one step
    // for each level up to that limit.
    EXPECT_FLOAT_EQ(ParkingFeeContent::FeeShare(),
                    ParkingFeeContent::kBaseFeeShare +
                        ParkingFeeContent::kFeeShareStep * ParkingFeeContent::kMaxParkingFeeLevel);
}

TEST_F(OutsideSaveTest, TheVideoPowerUpPast2038EndsAtTheLastSecondTheClockHolds) {
    // About a year past the end of the 32-bit clock.
    Reopen(400'000'000);
    Open();
    Frames(1);
    GamePlaySytem& game = *GamePlaySytem::instance;
    game.AddVideoPowerUp();
    // The second call tries to extend a timer already at its largest value, where a plain addition
    // would overflow.
    game.AddVideoPowerUp();
    EXPECT_EQ(GamePlaySytem::BuffCd.finishVideoPowerUpTimer, std::numeric_limits<int>::max());
    EXPECT_EQ(game.GetVideoMultiplierTimeLeft(), 0) << "no wrap into the past, no negative time left";
}
