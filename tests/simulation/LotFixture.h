#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/MarketFixture.h"
#include "platform/WaypointMover.h"
#include "simulation/CarController.h"
#include "simulation/CarMovementView.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingQueueSlot.h"
#include "simulation/ParkingSlot.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "simulation/WayPointPools.h"

// A market whose lot is a real lot template, with the world's components, the point pool and the car
// template. Customers are taken back to their cars by the test itself (ReturnCustomers), so a car's visit
// does not depend on the market behind the lot.
class LotFixture : public MarketFixture {
protected:
    using Phase = CarMovementView::Phase;

    LotFixture() {
        GameComponents::Register(engine->components());
        engine->scene().CreateObject("WayPoints");
        WayPointPools::Instance().Init();
        Build();
    }

    // Replaces the market's lot by the template of `level`, bound like the market binds it.
    ParkingVisualModel& UseLot(int level) {
        if (_lotObject) engine->scene().Destroy(_lotObject);
        _lotObject =
            engine->prefabs().Instantiate("supermarket/parking/parking_lvl_" + std::to_string(level));
        auto* lot = _lotObject->GetComponent<ParkingVisualModel>();
        GeneratorSaveModel& saved = save().zones["PARKING"];
        saved.level = level;
        lot->Init(saved, game->_generatorStaticModels["PARKING"]);
        view->_parkingVisualModel = lot;
        return *lot;
    }
    ParkingVisualModel& lot() { return *view->_parkingVisualModel; }

    // RunUntil with the customers held in every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return EngineFixture::RunUntil(
            [&] {
                HoldCustomers();
                return done();
            },
            seconds);
    }

    // `seconds` of game time with the customers held.
    void Wait(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // A car made by the market's production, now.
    CarMovementView& SpawnCar() {
        market->timeToEndProduction = 0.0f;
        market->IsCarSpawnEnabled = true;
        const size_t before = market->_carSystemList.size();
        market->Tick(HeadlessBackend::kFrameTime);
        EXPECT_EQ(market->_carSystemList.size(), before + 1);
        return *market->_carSystemList.back()->_car;
    }

    std::vector<CarMovementView*> Cars() const {
        std::vector<CarMovementView*> cars;
        for (CarController* car : market->_carSystemList)
            cars.push_back(car->_car);
        return cars;
    }

    bool AllIn(Phase phase) const {
        for (CarController* car : market->_carSystemList)
            if (car->_car->currentPhase != phase) return false;
        return true;
    }

    void HoldCustomers() {
        for (PeopleController* customer : market->_peopleSystemList) {
            customer->gameObject()->GetComponent<PeopleView>()->SetEnabled(false);
            customer->gameObject()->GetComponent<WaypointMover>()->SetEnabled(false);
        }
    }

    // Every customer out of a car gets back in at once, in the order they got out.
    int ReturnCustomers() {
        std::vector<PeopleController*> customers = market->_peopleSystemList;
        market->_peopleSystemList.clear();
        for (PeopleController* customer : customers) {
            auto* walker = customer->gameObject()->GetComponent<PeopleView>();
            CarMovementView* car = walker->_car;
            engine->scene().Destroy(customer->gameObject());
            if (car) car->CheckExit();
        }
        return static_cast<int>(customers.size());
    }

    int UsedQueueSlots() {
        int used = 0;
        for (ParkingQueueSlot* slot : lot().QueueSlots)
            if (slot->IsUsed) ++used;
        return used;
    }

    // Claims every slot of the lot, as if cars were driving in.
    void ClaimEverySlot() {
        for (ParkingLane* lane : lot().Lanes)
            for (ParkingSlot* slot : lane->_slots)
                slot->IsCarParked = true;
    }

    GameObject* _lotObject = nullptr;
};
