#include <gtest/gtest.h>

#include <algorithm>

#include "WholeGameFixture.h"
#include "simulation/CarController.h"
#include "simulation/CarMovementView.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/TaskQueue.h"
#include "world/BuildEffet.h"

namespace {

constexpr double kLongestWait = 600.0;

class LotUpgradeWithTrafficTest : public WholeGameFixture {
protected:
    bool CarsQueue() {
        const auto& cars = MarketSystem::_instance->_carSystemList;
        return std::any_of(cars.begin(), cars.end(), [](const CarController* car) {
            return car->_car->currentPhase == CarMovementView::Phase::WaitingOnParkingQueue;
        });
    }
};

// Cars waiting in the queue, parked and leaving, customers walking and shopping: after the bigger lot stands
// every one of them still finishes its visit, pays and drives away.
TEST_F(LotUpgradeWithTrafficTest, NoCarAndNoCustomerIsLost) {
    Open();
    for (double waited = 0.0; waited < kLongestWait && !CarsQueue(); waited += 1.0)
        Seconds(1.0);
    ASSERT_TRUE(CarsQueue()) << "a new game's lot fills up";

    Save().money = 1e6;
    View().BuyEmployeeToGenerator("PARKING");
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
    Seconds(BuildEffet::kWorkersWalkSeconds + BuildEffet::kSmokeSeconds + 0.1);
    ASSERT_EQ(View()._parkingVisualModel->level, 2);

    // No more cars: every one already made must finish.
    MarketSystem::_instance->IsCarSpawnEnabled = false;
    Seconds(kLongestWait);
    const RunStatistics& run = Statistics();
    EXPECT_TRUE(MarketSystem::_instance->_carSystemList.empty());
    EXPECT_TRUE(MarketSystem::_instance->_peopleSystemList.empty());
    EXPECT_EQ(run.cars_left, run.cars_spawned);
    EXPECT_EQ(run.customers_paid, run.cars_spawned);
}

} // namespace
