/*
 * Runs cars through a simulated parking lot and checks the path from spawn to departure: claim a
 * slot or a queue place, drive in, park, let the customer out, back out, pay and vanish. A test
 * picks a lot with UseLot, spawns cars, and advances the simulation with Frames, Wait, RunUntil or
 * direct market ticks before it reads car, slot and queue state. Slots and queue places are shared
 * by the whole lot, so several tests set their flags by hand to get a full lot or queue without
 * spawning cars. The phase of the car tells how far it has come, and slot flags and the sign
 * change at different points along the way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LotFixture.h"
#include "meta/ParkingFeeContent.h"
#include "platform/TextLabel.h"
#include "simulation/RunStatistics.h"

namespace {

class CarFlowTest : public LotFixture {};

TEST_F(CarFlowTest, TheFirstCarParksInLaneZeroSlotZeroAndLetsOneCustomerOutASecondAfterStopping) {
    UseLot(1);
    CarMovementView& car = SpawnCar();
    Frames(1);
    EXPECT_EQ(car.currentPhase, Phase::TravelingToParking);
    // Lane and slot are already chosen one frame after the spawn, long before the car arrives.
    EXPECT_EQ(car.laneParkingIndex, 0);
    EXPECT_EQ(car.slotParkingIndex, 0);
    // The flag is true while the car is still travelling, so it marks a claim on the slot, not a
    // car standing in it. That claim is what keeps a second car from choosing the same slot.
    EXPECT_TRUE(lot().Lanes[0]->_slots[0]->IsCarParked);
    // A drive-in path: four rounded corners and the bay.
    EXPECT_EQ(car.staticPath.size(), 1u + 4u * CarMovementView::kCurvePoints + 1u);
    // The first corner is rounded from 1 unit before the first road point to 1 unit after it.
    const Vector3 corner = lot().EntryPath[0]->position();
    const Vector3 spawn = lot().CarSpawnPoint->position();
    const Vector3 next = lot().EntryPath[1]->position();
    // The normalized difference is a vector of length 1 from the corner back towards the spawn, so
    // adding it gives the start of the curve. The next check does the same towards the second road
    // point for the end.
    EXPECT_LT(glm::length(car.staticPath[1]->position() - (corner + glm::normalize(spawn - corner))), 1e-4f);
    EXPECT_LT(glm::length(car.staticPath[CarMovementView::kCurvePoints]->position() -
                          (corner + glm::normalize(next - corner))),
              1e-4f);

    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::Parked; }, 30.0));
    const Vector3 parked = lot().Lanes[0]->_slots[0]->ParkedPoint->position();
    EXPECT_LT(glm::length(car.transform()->position() - parked), 0.01f);
    // Unlike IsCarParked, this is checked once the car has come to rest.
    EXPECT_TRUE(lot().Lanes[0]->_slots[0]->_associateWithCar);
    // The waits of 0.9 and 0.2 bracket the one-second delay: nobody is out at 0.9, and one
    // customer is out at 1.1.
    Wait(0.9);
    EXPECT_TRUE(market->_peopleSystemList.empty());
    Wait(0.2);
    ASSERT_EQ(market->_peopleSystemList.size(), 1u);
    // The customer keeps a pointer to the car that brought it, which is how it can find its way
    // back.
    EXPECT_EQ(market->_peopleSystemList[0]->gameObject()->GetComponent<PeopleView>()->_car, &car);
    Wait(3.0);
    EXPECT_EQ(market->_peopleSystemList.size(), 1u) << "one car brings exactly one customer";
}

TEST_F(CarFlowTest, CarsFillLaneZeroFrontSlotFirstAndTakeAFreedFrontSlotAgain) {
    UseLot(1);
    // The pairs hold lane first, then slot.
    std::vector<std::pair<int, int>> seats;
    for (int i = 0; i < 3; ++i) {
        CarMovementView& car = SpawnCar();
        Frames(1);
        seats.emplace_back(car.laneParkingIndex, car.slotParkingIndex);
    }
    // The third car opens lane 1 at slot 0 once slots 0 and 1 of lane 0 are claimed.
    EXPECT_EQ(seats, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}}));
    // The slot is released by hand and the first car is left as it is. The search must start again
    // from the front, so the next car gets {0, 0} rather than going on to {1, 1}.
    lot().Lanes[0]->FreeSlot(*lot().Lanes[0]->_slots[0]);
    CarMovementView& next = SpawnCar();
    Frames(1);
    EXPECT_EQ(next.laneParkingIndex, 0);
    EXPECT_EQ(next.slotParkingIndex, 0);
}

TEST_F(CarFlowTest, TheSignCountsASlotFreeWhileItsCarIsOnTheWayIn) {
    UseLot(1);
    const std::string all = std::to_string(lot().GetTotalParkingSlots());
    EXPECT_EQ(lot().UsageDisplayer->text, all);
    CarMovementView& car = SpawnCar();
    Frames(1);
    // The sign and GetAvailableSlots change at different times. In a lot of 6, a car on its way in
    // leaves the sign at 6 while 5 slots can still be claimed; the sign drops to 5 when the car
    // has parked.
    EXPECT_EQ(lot().UsageDisplayer->text, all);
    EXPECT_EQ(lot().GetAvailableSlots(), lot().GetTotalParkingSlots() - 1);
    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::Parked; }, 30.0));
    EXPECT_EQ(lot().UsageDisplayer->text, std::to_string(lot().GetTotalParkingSlots() - 1));
    // GetTotalCarParked must agree with the sign: with one car parked it gives the total less one.
    EXPECT_EQ(view->GetTotalCarParked(), lot().GetTotalParkingSlots() - 1);
}

TEST_F(CarFlowTest, TheQueueIsFullExactlyWhenItsLastPlaceIsTaken) {
    UseLot(1);
    auto& queue = lot().QueueSlots;
    // Three places are the least that let index 2 be free below while places 0 and 1 are used.
    ASSERT_GE(queue.size(), 3u);
    // With just the last place taken the queue counts as full, although the search for a free
    // place still answers 0. The two answers are independent, so a caller has to ask QueueFull as
    // well.
    queue.back()->IsUsed = true;
    EXPECT_TRUE(lot().QueueFull());
    EXPECT_EQ(lot().FindQueueSlotIndex(), 0);
    queue.back()->IsUsed = false;
    queue[0]->IsUsed = true;
    queue[1]->IsUsed = true;
    EXPECT_FALSE(lot().QueueFull());
    EXPECT_EQ(lot().FindQueueSlotIndex(), 2);
}

TEST_F(CarFlowTest, WithTheLotFullANewCarWaitsAtTheHeadAndDrivesInTheMomentASlotIsUnclaimed) {
    UseLot(1);
    // With no slot left to claim, the new car has to head for the queue.
    ClaimEverySlot();
    CarMovementView& car = SpawnCar();
    Frames(1);
    EXPECT_EQ(car.currentPhase, Phase::TravelingToQueue);
    EXPECT_EQ(car.waitingInQueueIndex, 0);
    EXPECT_EQ(lot().QueueSlots[0]->Car, &car);
    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::WaitingOnParkingQueue; }, 20.0));
    EXPECT_LT(glm::length(car.transform()->position() - lot().QueueSlots[0]->Position()), 0.01f);
    // A further second shows that the car stays put while the slots remain claimed.
    Wait(1.0);
    EXPECT_EQ(car.currentPhase, Phase::WaitingOnParkingQueue);

    // This is the one unclaimed slot in the lot, so the car must end up at lane 1, slot 1.
    lot().Lanes[1]->FreeSlot(*lot().Lanes[1]->_slots[1]);
    Frames(1);
    EXPECT_EQ(car.currentPhase, Phase::TravelingToParking);
    // The queue place is given up in the same frame in which the car claims the slot, so a
    // following car can use it at once.
    EXPECT_FALSE(lot().QueueSlots[0]->IsUsed);
    EXPECT_EQ(car.laneParkingIndex, 1);
    EXPECT_EQ(car.slotParkingIndex, 1);
    EXPECT_TRUE(RunUntil([&] { return car.currentPhase == Phase::Parked; }, 30.0));
}

TEST_F(CarFlowTest, ALateCarTakesTheFirstFreePlaceAndLogsIt) {
    UseLot(1);
    ClaimEverySlot();
    lot().QueueSlots[0]->IsUsed = true;
    lot().QueueSlots[1]->IsUsed = true;
    CarMovementView& car = SpawnCar();
    Frames(1);
    EXPECT_EQ(car.waitingInQueueIndex, 2);
    // The text has no space before the queue size: for a queue of 8 it reads "Waiting...In Queue 2
    // total8".
    EXPECT_EQ(log.Count("Waiting...In Queue 2 total" + std::to_string(lot().QueueSlots.size())), 1);
}

TEST_F(CarFlowTest, AWaitingCarMovesStraightToTheNearestFreePlaceAhead) {
    UseLot(1);
    ClaimEverySlot();
    // Places 0 and 2 are held by cars that are not there; the car at 3 skips 2 and goes to 1.
    lot().QueueSlots[0]->IsUsed = true;
    // Place 1 is held at first too, so that the new car has to settle at 3 before a gap opens
    // ahead of it.
    lot().QueueSlots[1]->IsUsed = true;
    lot().QueueSlots[2]->IsUsed = true;
    CarMovementView& car = SpawnCar();
    Frames(1);
    ASSERT_EQ(car.waitingInQueueIndex, 3);
    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::WaitingOnParkingQueue; }, 20.0));
    lot().QueueSlots[1]->Free();
    Frames(1);
    EXPECT_EQ(car.currentPhase, Phase::EditPositionInQueue);
    EXPECT_EQ(car.waitingInQueueIndex, 1);
    // The old place is released as the move begins, not on arrival, and the new one is tied to the
    // car in the same frame.
    EXPECT_FALSE(lot().QueueSlots[3]->IsUsed);
    EXPECT_EQ(lot().QueueSlots[1]->Car, &car);
    // Moving up is a phase of its own that ends in the waiting phase again, from which the car can
    // move up once more or drive in.
    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::WaitingOnParkingQueue; }, 10.0));
    EXPECT_LT(glm::length(car.transform()->position() - lot().QueueSlots[1]->Position()), 0.01f);
}

TEST_F(CarFlowTest, ProductionWaitsTheIntervalPlusOneTickAndStopsWhileTheQueueIsFull) {
    UseLot(1);
    const float interval = lot()._timeToProduce();
    market->IsCarSpawnEnabled = true;
    // The first tick spawns a car at once and then loads the timer with the full interval.
    market->Tick(HeadlessBackend::kFrameTime);
    ASSERT_EQ(market->_carSystemList.size(), 1u);
    EXPECT_FLOAT_EQ(market->timeToEndProduction, interval);
    // Rounding up gives the ticks needed to run the timer down to zero. With an interval of 2 and
    // a frame of 0.5 that is 4 ticks without a spawn, and the fifth brings the car.
    const int ticks = static_cast<int>(std::ceil(interval / HeadlessBackend::kFrameTime));
    for (int i = 0; i < ticks; ++i)
        market->Tick(HeadlessBackend::kFrameTime);
    EXPECT_EQ(market->_carSystemList.size(), 1u);
    market->Tick(HeadlessBackend::kFrameTime);
    EXPECT_EQ(market->_carSystemList.size(), 2u);

    // A timer at zero makes a spawn due on the next tick, so the full queue is the one thing
    // holding it back here.
    market->timeToEndProduction = 0.0f;
    lot().QueueSlots.back()->IsUsed = true;
    for (int i = 0; i < 10; ++i)
        market->Tick(HeadlessBackend::kFrameTime);
    EXPECT_EQ(market->_carSystemList.size(), 2u);
    // The due spawn is postponed, not lost: the first tick with room in the queue produces the
    // car.
    lot().QueueSlots.back()->IsUsed = false;
    market->Tick(HeadlessBackend::kFrameTime);
    EXPECT_EQ(market->_carSystemList.size(), 3u);
    EXPECT_EQ(engine->Shared<RunStatistics>().cars_spawned, 3);
}

TEST_F(CarFlowTest, ACarWhoseCustomerIsBackLeavesPaysOnceAndIsGone) {
    UseLot(1);
    GameObject* boothObject = engine->prefabs().Instantiate("supermarket/fee_booth");
    // On the exit driveway, as the scene places it.
    boothObject->transform().SetPosition(Vector3(13.1f, 0.0f, 3.6f));
    auto* booth = boothObject->GetComponent<ParkingFeeContent>();
    // The fee is a share of this income, so a known value makes the expected reward exact.
    save().lastIncome = 1000.0;
    CarMovementView& car = SpawnCar();
    // The car can leave only after its customer has come out, so the test waits for that customer
    // before sending it back.
    ASSERT_TRUE(RunUntil([&] { return !market->_peopleSystemList.empty(); }, 30.0));
    ParkingSlot& slot = *lot().Lanes[0]->_slots[0];
    ASSERT_EQ(ReturnCustomers(), 1);
    EXPECT_EQ(car.currentPhase, Phase::ExitParking);
    EXPECT_FALSE(slot.IsCarParked) << "the slot is free while the car is still backing out";
    EXPECT_FALSE(slot._associateWithCar);
    // The z scale is negative while the car backs out and returns to 1 when it starts to drive
    // forwards in the Exit phase.
    EXPECT_EQ(car.transform()->localScale.z, -1.0f);
    ASSERT_TRUE(RunUntil([&] { return car.currentPhase == Phase::Exit; }, 20.0));
    EXPECT_EQ(car.transform()->localScale.z, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return market->_carSystemList.empty(); }, 60.0));
    // Exactly one share of 1000 shows that a single payment was made on the whole way out.
    EXPECT_DOUBLE_EQ(booth->reward, 1000.0 * static_cast<double>(ParkingFeeContent::FeeShare()));
    EXPECT_EQ(engine->Shared<RunStatistics>().cars_left, 1);
}

TEST_F(CarFlowTest, AnAccidentHoldsLeavingCarsInTheirSlotsAndReleasesThemInTheOrderTheirCustomersCameBack) {
    UseLot(1);
    AttachRandomEventCtrl();
    std::vector<CarMovementView*> cars;
    for (int i = 0; i < 3; ++i) {
        cars.push_back(&SpawnCar());
        // The pause spaces the cars out on the entry path.
        Wait(1.5);
    }
    ASSERT_TRUE(RunUntil([&] { return market->_peopleSystemList.size() == 3; }, 40.0));
    StartTestEvent(RandomEventCtrl::kCarAccident);
    // The sign text is kept to show later that held cars still count as parked.
    const std::string sign = lot().UsageDisplayer->text;
    // Customers come back in the order 2, 0, 1.
    std::vector<PeopleController*> customers = market->_peopleSystemList;
    std::vector<PeopleController*> backOrder = {customers[2], customers[0], customers[1]};
    // ReturnCustomers takes the customers from this list, so reordering it sets the order in which
    // they come back.
    market->_peopleSystemList = backOrder;
    // The expected cars are found through their customers, because customers need not appear in
    // the order the cars were spawned.
    std::vector<CarMovementView*> expected;
    for (PeopleController* customer : backOrder)
        expected.push_back(customer->gameObject()->GetComponent<PeopleView>()->_car);
    ReturnCustomers();
    Wait(2.0);
    for (CarMovementView* car : cars) {
        EXPECT_EQ(car->currentPhase, Phase::CheckExit);
        EXPECT_TRUE(car->CurrentSlot()->IsCarParked);
        EXPECT_TRUE(car->CurrentSlot()->_associateWithCar);
    }
    EXPECT_EQ(lot().UsageDisplayer->text, sign);
    // The exit queue is copied into a vector so that it can be compared with the expected order in
    // one step.
    EXPECT_EQ(std::vector<CarMovementView*>(market->_carExitQueue.begin(), market->_carExitQueue.end()),
              expected);

    // No frame runs between this call and the checks, so ending the accident must itself empty the
    // exit queue and start the cars moving.
    game->_eventCtrl->RemoveDebuff(0, true);
    EXPECT_TRUE(market->_carExitQueue.empty());
    for (CarMovementView* car : cars)
        EXPECT_EQ(car->currentPhase, Phase::ExitParking);
    EXPECT_TRUE(RunUntil([&] { return market->_carSystemList.empty(); }, 60.0));
}

} // namespace
