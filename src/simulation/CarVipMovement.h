#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class CarVipController;
class WaypointMover;

// How the VIP car drives: from the spawn point past the queue to its golden bay, and out by the exit road.
class CarVipMovement : public Component {
public:
    // Offsets from the lot's points (metres) that keep the VIP car clear of the queue and the bays.
    static constexpr Vector3 kBesideQueue{0.0f, 0.0f, 2.5f};
    static constexpr Vector3 kBayApproach{-3.8f, 0.0f, -2.2f};
    static constexpr Vector3 kBayStand{-3.6f, 0.0f, -2.2f};
    static constexpr Vector3 kPullOut{2.0f, 0.0f, 0.0f};
    static constexpr Vector3 kLeave{100.0f, 0.0f, 0.0f};

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    // Drives in on the car's first frame.
    void Start() override;
    void OnDestroy() override;

    void DriveToVipPoint();
    void DriveAway();

    WaypointMover* _moveController = nullptr;
    std::vector<Transform*> staticPath;
    CarVipController* _carController = nullptr;

private:
    void Follow(const std::vector<Vector3>& positions);
    void ClearPath();
};
