/*
 * Follows customers through a whole visit: from arrival past the shops to the checkout, then back
 * to the car and out of the market's list. Customers take a place in a shop's queue, are served by
 * an employee, collect cash and hand it over at the checkout, so the market's money shows whether
 * a visit was paid for. Tests steer a visit by filling queues with bare controllers, sending a
 * customer back early or setting its status directly. They then run the simulation until a status,
 * a queue or the customer list shows the result.
 */
#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "platform/ParticleEmitter.h"
#include "simulation/CarMovementView.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingLaneWalkway.h"
#include "simulation/ParkingSlot.h"
#include "simulation/ParkingVisualModel.h"
#include "world/MarketVisualModel.h"

namespace {

class CustomerVisitTest : public PeopleFixture {
protected:
    bool Gone(const PeopleView& people) const {
        return std::find(market->_peopleSystemList.begin(), market->_peopleSystemList.end(),
                         people.peopleController) == market->_peopleSystemList.end();
    }
    // Every customer left is on its way, in a line that moves, or gone.
    void ExpectEveryoneMovesOn() {
        for (PeopleController* people : market->_peopleSystemList) {
            EXPECT_NE(people->status, Status::STOP);
            // A customer that stands still is fine if it waits for a path or stands in a shop or
            // checkout line, since those will move it on.
            EXPECT_TRUE(people->peopleView->_moveController->moving() ||
                        people->peopleView->_seeker->waitingForPath() ||
                        people->status == Status::WAITING_IN_QUEUE_SHOP ||
                        people->status == Status::WAITING_IN_CHECKOUT_QUEUE)
                << static_cast<int>(people->status);
        }
    }
};

TEST_F(CustomerVisitTest, WithThreeShopsACustomerIsServedAtEachInOrderThenPaysAndLeaves) {
    BuildWorld(3);
    const double before = view->money();
    PeopleView& people = Arrive();
    PeopleController* customer = people.peopleController;
    std::vector<std::string> visited;
    double paid = 0.0;
    const bool done = RunUntil(
        [&] {
            for (const auto& [zone, shop] : view->generatorControllers) {
                // Shops that are not open or have no object in the scene are passed over before
                // their first employee is read.
                if (shop->level() < 1 || !shop->gameObject()) continue;
                const EmployeeController* employee = shop->_employeeList[0];
                // The predicate is evaluated again and again while one service lasts, so a zone is
                // noted only when it differs from the last one. A return to an earlier shop would
                // still show up as an extra entry.
                if (employee->peopleDispatching == customer && (visited.empty() || visited.back() != zone)) {
                    visited.push_back(zone);
                }
            }
            // The cash is noted while the customer is at the counter, because it can no longer be
            // read once the customer has gone.
            if (!Gone(people) && Checkout(1)._people == customer) paid = customer->accumulatedCash;
            return Gone(people);
        },
        300.0);
    ASSERT_TRUE(done);
    const auto& order = view->generatorControllers;
    // Shops are visited in the order of the controllers list, and exactly once each.
    EXPECT_EQ(visited, (std::vector<std::string>{order[0].first, order[1].first, order[2].first}));
    const double sales = Shop("FRUIT").GetCurrentProduction() + Shop("MEAT").GetCurrentProduction() +
                         Shop("BAKERY").GetCurrentProduction();
    EXPECT_DOUBLE_EQ(paid, sales);
    // The market gains the same sum that the customer collected, one sale from each of the three
    // shops.
    EXPECT_DOUBLE_EQ(view->money(), before + sales);
    EXPECT_TRUE(market->_peopleSystemList.empty());
}

TEST_F(CustomerVisitTest, ACrowdOfCustomersAllGetServedAndNobodyIsLeftBehind) {
    BuildWorld(2, 2);
    const double before = view->money();
    constexpr int kCrowd = 8;
    for (int i = 0; i < kCrowd; ++i)
        Arrive(Vector3(static_cast<float>(i), 0, -20));
    // The check comes in the middle of the visits, where a customer stuck in a line would show up
    // long before the final time limit.
    Seconds(20.0);
    ExpectEveryoneMovesOn();
    ASSERT_TRUE(RunUntil([&] { return market->_peopleSystemList.empty(); }, 600.0));
    const double sales = Shop("FRUIT").GetCurrentProduction() + Shop("MEAT").GetCurrentProduction();
    // With 8 customers the gain must be 8 full visits, so anyone turned away or charged twice
    // would change the sum.
    EXPECT_DOUBLE_EQ(view->money(), before + kCrowd * sales);
}

TEST_F(CustomerVisitTest, AFullShopSendsTheCustomerHomeAngryWithoutPaying) {
    BuildWorld(2);
    // Only MEAT is filled. The customer is still served at FRUIT first, so it goes home with cash
    // it has not paid.
    std::vector<PeopleController> crowd(GeneratorModel::kMaxQueue);
    for (PeopleController& filler : crowd)
        Shop("MEAT")._queueList[0].peopleInQueue.push_back(&filler);
    const double before = view->money();
    PeopleView& people = Arrive();
    ASSERT_TRUE(RunUntil([&] { return StatusOf(people) == Status::WAY_TO_PARKING || Gone(people); }, 60.0));
    EXPECT_TRUE(people.peopleController->_angryFx->isPlaying());
    // The cash is collected but never handed over: the market's money stays the same, and the
    // customer joins no checkout line.
    EXPECT_GT(people.peopleController->accumulatedCash, 0.0);
    ASSERT_TRUE(RunUntil([&] { return Gone(people); }, 60.0));
    EXPECT_DOUBLE_EQ(view->money(), before);
    EXPECT_EQ(Checkout(1)._queue.size(), 0u);
}

TEST_F(CustomerVisitTest, ACustomerWhoFindsNoRoomAtTheCheckoutsWaitsAndJoinsWhenAPlaceFrees) {
    BuildWorld(1);
    std::vector<PeopleController> crowd(CheckoutModel::kMaxQueue);
    for (PeopleController& filler : crowd)
        Checkout(1)._queue.push_back(&filler);
    PeopleView& people = Arrive();
    // Cash above zero shows that the customer has been served at the shop and now needs a counter.
    ASSERT_TRUE(RunUntil([&] { return people.peopleController->accumulatedCash > 0.0; }, 60.0));
    Seconds(5.0);
    // The line is still exactly full after five seconds, so the customer neither pushed in nor
    // took someone's place.
    EXPECT_EQ(Checkout(1)._queue.size(), static_cast<size_t>(CheckoutModel::kMaxQueue));
    // Emptying the line is all that happens here; the waiting customer has to notice the room by
    // itself.
    Checkout(1)._queue.clear();
    ASSERT_TRUE(RunUntil([&] { return Gone(people); }, 120.0));
}

TEST_F(CustomerVisitTest, SentBackToItsCarAtTheDoorItGivesUpItsPlaceAndQueuesOnlyOnce) {
    BuildWorld(1);
    PeopleView& people = Arrive();
    // The place in the queue is taken before the customer walks: it counts as 1 while the path is
    // still being sought.
    ASSERT_TRUE(RunUntil([&] { return QueueLength(Shop("FRUIT"), 0) == 1; }, 10.0));
    ASSERT_TRUE(people._seeker->waitingForPath());
    people.ForceToReturnCar();
    // Being sent back does not end the visit. The customer sets out for the market again and later
    // joins the same line.
    EXPECT_EQ(StatusOf(people), Status::WAY_TO_MARKET);
    ASSERT_TRUE(RunUntil([&] { return StatusOf(people) == Status::WAITING_IN_QUEUE_SHOP; }, 60.0));
    // If the first place had been kept, the second time in line would make the length 2.
    EXPECT_EQ(QueueLength(Shop("FRUIT"), 0), 1);
    ASSERT_TRUE(RunUntil([&] { return Gone(people); }, 120.0));
}

TEST_F(CustomerVisitTest, WhenTheHeadGivesUpItsPlaceTheOneBehindStepsUpAndIsServed) {
    BuildWorld(1);
    GeneratorModel& shop = Shop("FRUIT");
    PeopleView& leaving = Arrive();
    ASSERT_TRUE(RunUntil([&] { return QueueLength(shop, 0) == 1; }, 10.0));
    // The second customer is put one offset behind the serving point, where place 1 of the line
    // is.
    PeopleView& behind = MakeCustomer(shop.pointCustomer[0]->position() + shop.offetQueuePos);
    shop.AddPeopleToQueue(behind.peopleController, 0);
    behind.queueIndex = 0;
    behind.WaitInShopQueue();
    ASSERT_EQ(StatusOf(behind), Status::WAITING_IN_QUEUE_SHOP);

    leaving.ForceToReturnCar();
    // The line closes up within the call itself, before another frame runs.
    EXPECT_EQ(shop.GetFirstCustomer(0), behind.peopleController);
    EXPECT_EQ(StatusOf(behind), Status::EDITTING_POS_IN_QUEUE);
    ASSERT_TRUE(
        RunUntil([&] { return shop._employeeList[0]->peopleDispatching == behind.peopleController; }, 5.0));
    EXPECT_EQ(behind.transform()->position(), shop.pointCustomer[0]->position());
}

TEST_F(CustomerVisitTest, ACustomerLingeringAtTheUsherOnItsWayOutTriesForATipOnce) {
    BuildWorld(1);
    GameObject* building = engine->scene().CreateObject("market");
    auto* model = building->AddComponent<MarketVisualModel>();
    model->zone2Transform["USHER"] = &engine->scene().CreateObject("Usher")->transform();
    view->_currentViewModel = model;
    game->_unlockUsher = true;
    // The tip is a share of the last payment, so 100 makes its upper limit easy to work out.
    market->lastMoney = 100.0;
    const double before = view->money();
    // At 0.1 from the usher the customer is in reach, while the one at 0.3 further down is not.
    PeopleView& people = MakeCustomer(Vector3(0, 0, 0.1f));
    people.peopleController->status = Status::WAY_TO_PARKING;
    // Ten seconds at the usher: more than one try would all but surely tip more than once.
    Seconds(10.0);
    // The flag records the try, not its success. No tip at all is therefore allowed, and the check
    // below sets only the upper limit of one tip.
    EXPECT_TRUE(people.tiped);
    EXPECT_LE(view->money() - before, 100.0 * static_cast<double>(MarketSystem::kTipShare) + 1e-9);
    // Too far from the usher nobody tries.
    PeopleView& far = MakeCustomer(Vector3(0, 0, 0.3f));
    far.peopleController->status = Status::WAY_TO_PARKING;
    Frames(2);
    EXPECT_FALSE(far.tiped);
}

TEST_F(CustomerVisitTest, ACarsCustomerWalksUpItsLanesWalkwayAndBackDownToItsSlot) {
    BuildWorld(1);
    GameObject* lotObject = engine->prefabs().Instantiate("supermarket/parking/parking_lvl_1", nullptr);
    auto* lot = lotObject->GetComponent<ParkingVisualModel>();
    lot->Init(save().zones["PARKING"], game->_generatorStaticModels["PARKING"]);
    view->_parkingVisualModel = lot;
    // A car standing in lane 0's second slot; it is not driven, only asked where its slot is.
    GameObject* carObject = engine->prefabs().Instantiate("supermarket/car", nullptr);
    // The car is switched off so that it is not driven, which is why the lookup on the next line
    // must include inactive objects.
    carObject->SetActive(false);
    auto* car = carObject->GetComponentInChildren<CarMovementView>(true);
    car->laneParkingIndex = 0;
    car->slotParkingIndex = 1;
    const ParkingSlot* slot = car->CurrentSlot();
    ASSERT_NE(slot, nullptr);
    const auto& walkway = lot->GetLane(0)->_walkway->GetWalkway();
    ASSERT_FALSE(walkway.empty());

    PeopleView& people = MakeCustomer(slot->WalkPoint->position());
    people.Initialize(car);
    // On the way to the market the path leads from the slot's walk point along the walkway in
    // reverse order.
    std::vector<Vector3> expected = {slot->WalkPoint->position()};
    for (auto point = walkway.rbegin(); point != walkway.rend(); ++point)
        expected.push_back((*point)->position());
    // The path has two more points than the part checked here: one before it, hence the i + 1
    // below, and one after it.
    ASSERT_EQ(people.staticPath.size(), expected.size() + 2);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(people.staticPath[i + 1]->position(), expected[i]) << i;

    ASSERT_TRUE(RunUntil([&] { return StatusOf(people) == Status::WAY_TO_PARKING; }, 300.0));
    EXPECT_EQ(people.staticPath.back()->position(), slot->WalkPoint->position());
    // On the way back the walkway is followed in its own order and ends just before the walk
    // point. With 3 walkway points and a path of 10, last is 9 and they sit at indexes 6, 7 and 8.
    const size_t last = people.staticPath.size() - 1;
    for (size_t i = 0; i < walkway.size(); ++i) {
        EXPECT_EQ(people.staticPath[last - walkway.size() + i]->position(), walkway[i]->position()) << i;
    }
    ASSERT_TRUE(RunUntil([&] { return Gone(people); }, 120.0));
    // The customer's return has given the car a phase, although the car itself was never driven.
    EXPECT_NE(car->currentPhase, CarMovementView::Phase::None);
}

TEST_F(CustomerVisitTest, WalkingSpeedFollowsTheClientResearchAndTheMarketsSize) {
    Build();
    game->_multiSpeedClient = 0.2f - 0.3f;
    save().evolution = 2;
    PeopleView& people = MakeCustomer(Vector3(0));
    // The speed is read before the first frame, because the factors are applied once the customer
    // is updated.
    const float base = people._moveController->speed;
    Frames(1);
    // The research adds up to -0.1, and evolution 2 gives a factor of 1.2, so the speed is base *
    // 0.9 * 1.2 = 1.08 * base.
    EXPECT_FLOAT_EQ(people._moveController->speed, base * (1.0f + 0.2f - 0.3f) * 1.2f);
}

} // namespace
