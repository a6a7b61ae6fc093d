#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class WaypointMover;

// The bus a rewarded video brings: it drives to its stop, lets out twenty customers at once, waits for every
// one of them to come back and drives off.
class BusController : public Component {
public:
    enum class BusState { NONE = 0, WAY_TO_MARKET = 1, WAIT_SHOPPING = 2, LEVEL_MARKET = 3 };

    static BusController* _instance;
    // Customers get out within this far of the bus door, along and across the road.
    static constexpr float kDropSpreadX = 1.5f;
    static constexpr float kDropSpreadZ = 0.8f;
    // The bus stands at the stop facing east.
    static constexpr float kStationYaw = 90.0f;

    BusController();
    ~BusController() override;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    void MoveToStation();
    void DropCustomer();
    // A fresh point beside the bus door for each call.
    Vector3 GetDropPos() const;
    // One customer is back on board; the last one sends the bus off.
    void GetOnTheBus();
    void LevelMarket();

    WaypointMover* spline = nullptr;
    std::string peoplePrefab;
    Transform* start_pos = nullptr;
    Transform* turn_pos = nullptr;
    Transform* station_pos = nullptr;
    Transform* end_pos = nullptr;
    BusState state = BusState::NONE;
    int customerAmount = 20;
    int getOnCount = 0;
};
