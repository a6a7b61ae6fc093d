#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class CarMovementView;

// A waiting place on the road in front of the lot; index 0 is the head of the queue.
class ParkingQueueSlot : public Component {
public:
    // Its place among its siblings, until the lot numbers its queue.
    void Awake() override;

    void Use(CarMovementView& car);
    void Free();
    Vector3 Position() const;
    Transform* waitPos() const { return transform(); }

    bool IsUsed = false;
    int Index = 0;
    // The car standing here or on its way here.
    CarMovementView* Car = nullptr;
};
