#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class CarController;
class ParkingLane;
class ParkingSlot;
class ParkingVisualModel;
class WaypointMover;

// How a car drives: it waits on the queue in front of the lot or drives straight into the first free slot,
// lets out its one customer, waits for it, backs out, pays at the fee booth and leaves. A car never keeps the
// lot itself, only its lane, slot and queue-slot indexes: the lot may be replaced by a bigger one under it.
class CarMovementView : public Component {
public:
    enum class Phase {
        None = 0,
        TravelingToParking = 1,
        ParkingIn = 2,
        Parked = 3,
        ParkingOut = 4,
        TravelingToQueue = 5,
        WaitingOnParkingQueue = 6,
        EditPositionInQueue = 7,
        TravelingToVipSlot = 8,
        ParkedInVipSlot = 9,
        ExitParking = 10,
        Exit = 11,
        CheckExit = 12,
    };

    static constexpr int NO_QUEUE_SLOT_INDEX = -1;
    // Points on each rounded corner.
    static constexpr int kCurvePoints = 20;
    // A corner's curve starts this far before the corner and ends this far after it.
    static constexpr float kCurveReach = 1.0f;
    // The customer gets out this long after the car stops.
    static constexpr float kSpawnPeopleDelay = 1.0f;
    // A leaving car drives this far east of the last exit point before it vanishes.
    static constexpr float kLeaveDistance = 100.0f;
    // A leaving car pays when it is this close to the fee booth along z.
    static constexpr float kFeeBoothReach = 0.2f;
    // Parked cars face away from the aisle.
    static constexpr float kParkedYaw = 90.0f;
    // The mission that counts leaving cars.
    static constexpr int kLeavingCarMission = 8;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    // The arrival decision, on the car's first frame.
    void Start() override;
    // Queue advance and the fee booth.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    void CheckPath();
    void LoadPathToQueue();
    void MoveQueueSlot(int index);
    void LoadPathToParking();
    void SetParkingSlotIndex();
    void WaitingInTheQueue();
    void SpawnPeople();
    // The customer is back in the car.
    void CheckExit();
    void ExitTheParking();
    void GoToExit();
    void DestroyCar();
    // Re-seating after the lot was replaced: the car stands in its slot at once.
    void ForceToPark();
    void FreeParkingSlot();
    void ClearCheckExit();
    // Re-seating: the waiting car stands on its place of the new lot's queue at once.
    void SeatInQueue();
    void LockRotate();
    void UnlockRotate();

    // Rounds the corner `pos` between `BNode` before it and `ANode` after it: 20 pooled points on a quadratic
    // curve from 1 unit before the corner to 1 unit after it.
    void CurvePos(std::vector<Transform*>& path, const Vector3& BNode, const Vector3& ANode,
                  const Vector3& pos);
    // A pooled point placed at `pos`.
    Transform* CreatTransfromFrom(const Vector3& pos);
    // Gives every point of the current path back to the pool.
    void ClearPath();

    // The car's slot in the current lot, or nothing.
    ParkingSlot* CurrentSlot() const;
    ParkingLane* CurrentLane() const;
    // The lot the market has now, or nothing.
    static ParkingVisualModel* CurrentLot();

    int laneParkingIndex = -1;
    int slotParkingIndex = 0;
    int waitingInQueueIndex = 0;
    WaypointMover* _moveController = nullptr;
    Phase currentPhase = Phase::None;
    // The car's own node first, then pooled points.
    std::vector<Transform*> staticPath;
    std::vector<Transform*> exitPath;
    std::string peoplePrefab;
    CarController* _carController = nullptr;
    bool isPayFee = false;

private:
    // Starts the mover on staticPath and calls `arrived` at its last point.
    template <class Arrived>
    void Drive(Arrived arrived);
    // A fresh path holding only the car's own node.
    void BeginPath();
    void AddPoint(const Vector3& position);
    // Makes the car's one customer at its slot's walk point.
    void LetCustomerOut();
};
