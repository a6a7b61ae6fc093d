#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "core/MarketFixture.h"
#include "core/ZoneId.h"
#include "platform/GameObject.h"
#include "platform/PrefabLibrary.h"
#include "platform/Scene.h"
#include "platform/Seeker.h"
#include "platform/Transform.h"
#include "platform/WaypointMover.h"
#include "simulation/EmployeeController.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "simulation/WayPointPools.h"

// A market whose built shops and hired checkouts stand on their real templates, with the world's components
// and the point pool, but without a lot or a market building: customers come from nowhere, so their walk to
// the door ends where they stand and their visit ends where they leave the market.
class PeopleFixture : public MarketFixture {
protected:
    using Status = PeopleController::eStatus;

    // Each shop stands this far east of the one before, so that their lines never meet.
    static constexpr float kShopSpacing = 12.0f;
    static constexpr float kCheckoutSpacing = 3.0f;
    static constexpr Vector3 kCheckoutsOrigin{0.0f, 0.0f, -10.0f};

    PeopleFixture() {
        GameComponents::Register(engine->components());
        engine->scene().CreateObject("WayPoints");
        WayPointPools::Instance().Init();
    }

    // Builds the market with the first `shops` shops of the building order, each with `employees` working
    // employees, and checkout 1 hired; every one on its own object.
    void BuildWorld(int shops, int employees = 1, int hiredCheckouts = 1) {
        const std::vector<std::string> order = {"FRUIT", "MEAT", "BAKERY"};
        Build([&](SaveModel& model) {
            for (int i = 0; i < shops; ++i) {
                model.zones[order[static_cast<size_t>(i)]].level = 1;
                model.zones[order[static_cast<size_t>(i)]].employeesBought = employees - 1;
            }
            for (int n = 1; n <= hiredCheckouts; ++n)
                model.zones["CHECKOUT" + std::to_string(n)].level = 1;
        });
        for (int i = 0; i < shops; ++i)
            PlaceShop(order[static_cast<size_t>(i)], 1, Vector3(kShopSpacing * i, 0, 0));
        for (int n = 1; n <= hiredCheckouts; ++n)
            PlaceCheckout(n);
        Frames(1);
    }

    // Puts shop `zone` on a new object of `stage`, like the market view does, and returns its model.
    GeneratorModel& PlaceShop(const std::string& zone, int stage, const Vector3& position) {
        const std::string stem = ZoneId::ToLower(zone);
        GameObject* object = engine->prefabs().Instantiate(
            "supermarket/" + stem + "/" + stem + "_lvl_" + std::to_string(stage), nullptr);
        object->transform().SetPosition(position);
        auto* model = object->GetComponent<GeneratorModel>();
        model->Init(save().zones[zone], game->_generatorStaticModels[zone]);
        for (auto& entry : view->generatorControllers) {
            if (entry.first == zone) entry.second = model;
        }
        return *model;
    }

    CheckoutModel& PlaceCheckout(int number) {
        GameObject* object = engine->prefabs().Instantiate("supermarket/checkout/checkout_lvl_1", nullptr);
        object->transform().SetPosition(kCheckoutsOrigin + Vector3(kCheckoutSpacing * (number - 1), 0, 0));
        auto* model = object->GetComponent<CheckoutModel>();
        const std::string zone = "CHECKOUT" + std::to_string(number);
        model->Init(save().zones[zone], game->_generatorStaticModels[zone]);
        checkouts->checkOutList[static_cast<size_t>(number - 1)] = model;
        return *model;
    }

    // A customer standing at `position`, not started.
    PeopleView& MakeCustomer(const Vector3& position) {
        GameObject* object = engine->prefabs().Instantiate("supermarket/customer", nullptr);
        object->transform().SetPosition(position);
        auto* controller = object->GetComponent<PeopleController>();
        market->_peopleSystemList.push_back(controller);
        return *object->GetComponent<PeopleView>();
    }
    // A customer who starts its visit at once.
    PeopleView& Arrive(const Vector3& position = Vector3(0, 0, -20)) {
        PeopleView& people = MakeCustomer(position);
        people.Initialize(static_cast<CarMovementView*>(nullptr));
        return people;
    }

    // Entry `index` of the market's shop order, which customers follow.
    GeneratorModel& ShopAt(int index) {
        return *view->generatorControllers[static_cast<size_t>(index)].second;
    }
    static Status StatusOf(const PeopleView& people) { return people.peopleController->status; }
    static int QueueLength(const GeneratorModel& shop, int queue) {
        return static_cast<int>(shop._queueList[static_cast<size_t>(queue)].peopleInQueue.size());
    }
    // A customer that only fills a place in a line.
    PeopleController* Filler() { return MakeCustomer(Vector3(0, 0, -30)).peopleController; }
};
