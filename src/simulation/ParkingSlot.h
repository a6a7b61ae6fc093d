#pragma once

#include "platform/Component.h"

class ParkingLane;

// One bay of a lane. A slot is claimed (IsCarParked) from the moment a car is given it until that car starts
// backing out, and occupied (_associateWithCar) only while the car actually stands in it, so the free-slot
// sign counts a bay as free while its car is still on the way in.
class ParkingSlot : public Component {
public:
    // Finds the slot's named points and remembers its lane and its index in that lane.
    void Bind(ParkingLane& lane, int index);

    bool IsUsed() const { return IsCarParked; }

    bool IsReserved = false;
    bool IsCarParked = false;
    int GlobalIndex = 0;
    // In the lane, in front of the bay.
    Transform* InPoint = nullptr;
    // Where the car stands.
    Transform* ParkedPoint = nullptr;
    Transform* OutPoint = nullptr;
    // Where the customer gets out and back in.
    Transform* WalkPoint = nullptr;
    bool _associateWithCar = false;
    ParkingLane* Lane = nullptr;
};
