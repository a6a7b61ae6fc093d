/*
 * Plays whole visits of the bus and of the VIP car on the first parking lot. The bus is started by
 * hand and then moves through its states as frames run, with the test taking the part of the
 * customers who come back. The VIP system needs its own tick beside the frames, which TickUntil
 * supplies, and it spawns, parks and releases one car in turn. The prize test skips the drive and
 * samples many cars that are put straight into the parked state.
 */
#include <gtest/gtest.h>

#include "LotFixture.h"
#include "simulation/BusController.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipMovement.h"
#include "simulation/CarVipSystem.h"

namespace {

class BusTest : public LotFixture {
protected:
    BusTest() {
        UseLot(1);
        // The controller sits on the child named Bus, not on the root of the prefab.
        GameObject* route = engine->prefabs().Instantiate("supermarket/bus");
        bus = route->transform().Find("Bus")->gameObject()->GetComponent<BusController>();
    }

    BusController* bus = nullptr;
};

TEST_F(BusTest, TheBusBringsTwentyCustomersAndLeavesOnlyOnceAllTwentyAreBack) {
    using BusState = BusController::BusState;
    ASSERT_EQ(BusController::_instance, bus);
    bus->MoveToStation();
    EXPECT_EQ(bus->state, BusState::WAY_TO_MARKET);
    ASSERT_TRUE(RunUntil([&] { return bus->state == BusState::WAIT_SHOPPING; }, 60.0));
    EXPECT_LT(glm::length(bus->transform()->position() - bus->station_pos->position()), 0.01f);
    ASSERT_EQ(market->_peopleSystemList.size(), 20u);
    for (PeopleController* customer : market->_peopleSystemList) {
        auto* walker = customer->gameObject()->GetComponent<PeopleView>();
        // Each customer must hold the bus it came on and start within 3 units of it.
        EXPECT_EQ(walker->_bus, bus);
        EXPECT_LT(glm::length(customer->transform()->position() - bus->transform()->position()), 3.0f);
    }

    // Nineteen back and one still in the market: the bus waits.
    std::vector<PeopleController*> customers = market->_peopleSystemList;
    // Stopping one short of the end leaves the twentieth customer out. Destroying the object and
    // calling GetOnTheBus together stand for one customer coming back.
    for (size_t i = 0; i + 1 < customers.size(); ++i) {
        engine->scene().Destroy(customers[i]->gameObject());
        bus->GetOnTheBus();
    }
    // The list is cut down to the one survivor, so the market holds no pointers to the destroyed
    // customers during the wait.
    market->_peopleSystemList = {customers.back()};
    Wait(5.0);
    EXPECT_EQ(bus->state, BusState::WAIT_SHOPPING);
    EXPECT_EQ(bus->getOnCount, 19);

    bus->GetOnTheBus();
    // The twentieth call changes the state and clears the count by itself, with no frame in
    // between.
    EXPECT_EQ(bus->state, BusState::LEVEL_MARKET);
    EXPECT_EQ(bus->getOnCount, 0);
    EXPECT_TRUE(RunUntil([&] { return bus->state == BusState::NONE; }, 60.0));
}

class VipCarTest : public LotFixture {
protected:
    VipCarTest() {
        UseLot(1);
        vip = engine->scene().CreateObject("CarVipSystem")->AddComponent<CarVipSystem>();
        // The delay is fixed before Init, so the tests can predict the arrival to within half a
        // second.
        vip->NextSpawnDelay = kDelay;
        game->carVipSystem = vip;
        vip->Init();
    }

    // The VIP system's tick, as the game root runs it, with the frames.
    bool TickUntil(const std::function<bool()>& done, double seconds) {
        // The tick is part of the condition: each check first hands the system one frame's time,
        // and done() then sees the state after that tick.
        return RunUntil(
            [&] {
                vip->Tick(HeadlessBackend::kFrameTime);
                return done();
            },
            seconds);
    }

    static constexpr float kDelay = 10.0f;
    CarVipSystem* vip = nullptr;
};

TEST_F(VipCarTest, TheVipCarComesWaitsForATapOffersOnceAndTheNextComesAfterItLeft) {
    using eStatus = CarVipController::eStatus;
    // No car within 9.5 s and one within the next second places the arrival between 9.5 and 10.5
    // s, around the delay of 10.
    ASSERT_FALSE(TickUntil([&] { return vip->_currentVipCar != nullptr; }, kDelay - 0.5));
    ASSERT_TRUE(TickUntil([&] { return vip->_currentVipCar != nullptr; }, 1.0));
    // This reference is good only while the car exists. The system clears its pointer once the car
    // has left, and car is not read after that.
    CarVipController& car = *vip->_currentVipCar;
    EXPECT_FALSE(vip->_isVipCarLeft);
    Frames(1);
    EXPECT_EQ(car._Status, eStatus::GOING_TO_PARKING);
    car.OnClickEvent();
    EXPECT_FALSE(car.HasBeenClicked()) << "a tap while it drives in does nothing";

    ASSERT_TRUE(TickUntil([&] { return car._Status == eStatus::PARKING; }, 30.0));
    EXPECT_TRUE(car._glowParticle->activeSelf());
    // The car stops at the lot's VIP point plus a fixed offset, and it must be there to within a
    // hundredth of a unit.
    const Vector3 stand = lot().VipPoint->position() + CarVipMovement::kBayStand;
    EXPECT_LT(glm::length(car.transform()->position() - stand), 0.01f);
    // No time counts while it is there, however long it waits.
    ASSERT_FALSE(TickUntil([&] { return car._Status != eStatus::PARKING; }, 2.0 * kDelay));
    // The wait above lasts 20 s, twice the delay, so a running clock would show here.
    EXPECT_FLOAT_EQ(vip->ElapsedTimeSinceLastSpawn, 0.0f);

    car.OnClickEvent();
    EXPECT_TRUE(car.HasBeenClicked());
    EXPECT_FALSE(car._glowParticle->activeSelf());
    // The prize is settled by the first tap. Keeping its kind and size shows whether the second
    // tap draws again.
    const bool gems = car.HasGemAsReward;
    const int prizeGems = car.RewardGems();
    car.OnClickEvent();
    EXPECT_EQ(car.HasGemAsReward, gems);
    EXPECT_EQ(car.RewardGems(), prizeGems) << "a second tap opens nothing";

    // The status changes at once, but the car counts as gone only after it has driven off, and the
    // delay for the next car starts from there.
    vip->LeaveCarParking();
    EXPECT_EQ(car._Status, eStatus::LEAVE_TO_PARKING);
    ASSERT_TRUE(TickUntil([&] { return vip->_isVipCarLeft; }, 60.0));
    EXPECT_EQ(vip->_currentVipCar, nullptr);
    ASSERT_FALSE(TickUntil([&] { return vip->_currentVipCar != nullptr; }, kDelay - 0.5));
    EXPECT_TRUE(TickUntil([&] { return vip->_currentVipCar != nullptr; }, 1.0));
}

TEST_F(VipCarTest, PrizesAreGemsOneTimeInTenScaledByTheMarketStageOrFiveMinutesOfIncome) {
    save().lastIncome = 100.0;
    // The bonus is a share added to one, so a money prize is 100 * 5 * 1.5 = 750.
    game->_increaseRewardVip = 0.5f;
    int gemPrizes = 0;
    constexpr int kTaps = 400;
    for (int evolution : {0, 2}) {
        save().evolution = evolution;
        for (int i = 0; i < kTaps; ++i) {
            GameObject* object = engine->prefabs().Instantiate("supermarket/vip_car");
            auto* car = object->GetComponent<CarVipController>();
            // The state is set by hand because a tap on a car that is not parked is ignored.
            car->_Status = CarVipController::eStatus::PARKING;
            car->OnClickEvent();
            if (car->HasGemAsReward) {
                ++gemPrizes;
                EXPECT_GE(car->RewardGems(), 5 * (evolution + 1));
                // Stage 0 allows 5 to 28 gems. Stage 2 allows 5 * 3 = 15 up to 28 * 3 + 2 = 86,
                // the extra 2 being the stage itself.
                EXPECT_LE(car->RewardGems(), 28 * (evolution + 1) + evolution);
            } else {
                EXPECT_DOUBLE_EQ(car->RewardMoney(), 100.0 * 5.0 * 1.5);
            }
            engine->scene().Destroy(object);
        }
        Frames(1);
    }
    // The two stages make 800 taps, so about 80 gem prizes are expected. The limits of 40 and 160
    // are wide enough for chance but still catch a rate of one in twenty or one in five.
    EXPECT_GT(gemPrizes, 2 * kTaps / 20);
    EXPECT_LT(gemPrizes, 2 * kTaps / 5);
}

} // namespace
