/*
 * A lot upgrade in mid-traffic is played through here: the old lot is destroyed, the next level is
 * bound, and ResetParking re-seats whoever was on the old one. The first test brings cars into as
 * many different phases as it can, upgrades, and then lets the traffic run until the lot is empty,
 * so a car, customer or slot lost on the way shows up in the final counts. The second upgrades
 * while an accident holds a car at the exit. Customers stay where they are until the test sends
 * them back to their cars.
 */
#include <gtest/gtest.h>

#include <set>

#include "LotFixture.h"
#include "simulation/RunStatistics.h"

namespace {

class LotUpgradeTest : public LotFixture {
protected:
    // The upgrade as the market carries it out: the old lot goes, the next level's lot is bound, and cars
    // and walkers are re-seated.
    void Upgrade(int level) {
        // The new lot has to be bound before the reset, because the cars are seated on the lot the
        // view holds at that moment.
        UseLot(level);
        view->ResetParking();
    }
};

TEST_F(LotUpgradeTest, ReseatingKeepsEveryCarAndCustomerAndTheQueueOrder) {
    UseLot(1);
    const int total = lot().GetTotalParkingSlots();
    ASSERT_EQ(total, 4);
    std::vector<CarMovementView*> cars;
    for (int i = 0; i < total; ++i) {
        cars.push_back(&SpawnCar());
        Wait(1.5);
    }
    // One customer per car is out, so all four slots are taken and the next cars have to queue.
    ASSERT_TRUE(RunUntil([&] { return static_cast<int>(market->_peopleSystemList.size()) == total; }, 40.0));
    CarMovementView& head = SpawnCar();
    Wait(1.0);
    CarMovementView& second = SpawnCar();
    ASSERT_TRUE(RunUntil([&] { return second.currentPhase == Phase::WaitingOnParkingQueue; }, 20.0));
    ASSERT_EQ(head.waitingInQueueIndex, 0);
    ASSERT_EQ(second.waitingInQueueIndex, 1);

    // The first car's customer is back: the car backs out, the head of the queue drives into its slot and
    // the second car moves up; a late car joins behind it.
    std::vector<PeopleController*> others(market->_peopleSystemList.begin() + 1,
                                          market->_peopleSystemList.end());
    // ReturnCustomers takes everyone in the market's list and empties it. The list is cut to the
    // first customer for this one call, and the others are put back afterwards.
    market->_peopleSystemList.resize(1);
    int customersBack = ReturnCustomers();
    market->_peopleSystemList = others;
    Frames(2);
    ASSERT_EQ(cars[0]->currentPhase, Phase::ExitParking);
    ASSERT_EQ(head.currentPhase, Phase::TravelingToParking);
    ASSERT_EQ(second.currentPhase, Phase::EditPositionInQueue);
    CarMovementView& late = SpawnCar();
    Frames(1);
    ASSERT_EQ(late.currentPhase, Phase::TravelingToQueue);
    ASSERT_EQ(late.waitingInQueueIndex, 1);

    Upgrade(2);
    ParkingVisualModel& bigger = lot();
    // Seven cars were made: four that parked, two that queued and the late one. Without the one
    // backing out, six remain.
    EXPECT_EQ(market->_carSystemList.size(), 6u) << "the car backing out went with the old lot";
    for (int i = 1; i < total; ++i) {
        EXPECT_EQ(cars[static_cast<size_t>(i)]->currentPhase, Phase::Parked);
        ParkingSlot* slot = cars[static_cast<size_t>(i)]->CurrentSlot();
        // A claim alone is not enough: the slot must also be tied to its car, as it is for a car
        // that has arrived.
        EXPECT_TRUE(slot->IsCarParked && slot->_associateWithCar);
        EXPECT_LT(glm::length(cars[static_cast<size_t>(i)]->transform()->position() -
                              slot->ParkedPoint->position()),
                  0.01f);
    }
    EXPECT_EQ(head.currentPhase, Phase::Parked) << "snapped into the slot it was driving to";
    EXPECT_EQ(head.laneParkingIndex, 0);
    EXPECT_EQ(head.slotParkingIndex, 0);
    // The car that was moving up keeps the place it was heading for, and the late one stays right
    // behind it.
    EXPECT_EQ(second.waitingInQueueIndex, 0);
    EXPECT_EQ(late.waitingInQueueIndex, 1);
    EXPECT_EQ(bigger.QueueSlots[0]->Car, &second);
    EXPECT_EQ(bigger.QueueSlots[1]->Car, &late);

    // Every car now moves on: the bigger lot has room for the queue, every customer comes back, every car
    // leaves.
    ASSERT_TRUE(
        RunUntil([&] { return AllIn(Phase::Parked) && market->_peopleSystemList.size() == 6u; }, 60.0));
    // Equal lane and slot pairs collapse in the set, so six entries mean six different seats.
    std::set<std::pair<int, int>> seats;
    for (CarMovementView* car : Cars())
        seats.emplace(car->laneParkingIndex, car->slotParkingIndex);
    EXPECT_EQ(seats.size(), 6u) << "no two cars on one slot";
    customersBack += ReturnCustomers();
    ASSERT_TRUE(RunUntil([&] { return market->_carSystemList.empty(); }, 60.0));
    // One customer went back before the upgrade and six after it, so nobody was lost with the old
    // lot.
    EXPECT_EQ(customersBack, 7);
    const RunStatistics& statistics = engine->Shared<RunStatistics>();
    // The car removed with the old lot counts as one that left, or the two numbers would differ by
    // one.
    EXPECT_EQ(statistics.cars_spawned, statistics.cars_left);
    EXPECT_EQ(UsedQueueSlots(), 0);
    EXPECT_EQ(lot().GetAvailableSlots(), lot().GetTotalParkingSlots());
}

TEST_F(LotUpgradeTest, CarsHeldByAnAccidentGoWithTheOldLotAndLeaveTheExitQueueEmpty) {
    UseLot(1);
    AttachRandomEventCtrl();
    CarMovementView& car = SpawnCar();
    ASSERT_TRUE(RunUntil([&] { return !market->_peopleSystemList.empty(); }, 30.0));
    // The accident must begin before the customer returns; it is what keeps the car waiting at
    // CheckExit.
    StartTestEvent(RandomEventCtrl::kCarAccident);
    ReturnCustomers();
    ASSERT_EQ(car.currentPhase, Phase::CheckExit);
    Upgrade(2);
    // The held car is destroyed with its lot, so an entry left in the exit queue would point to an
    // object that is gone.
    EXPECT_TRUE(market->_carExitQueue.empty());
    EXPECT_TRUE(market->_carSystemList.empty());
    EXPECT_EQ(lot().GetAvailableSlots(), lot().GetTotalParkingSlots());
    // The accident ends only now, so both the frame and the end of the event meet an empty exit
    // queue.
    Frames(1);
    game->_eventCtrl->RemoveDebuff(0, false);
}

} // namespace
