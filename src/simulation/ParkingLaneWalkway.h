#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class ParkingLane;

// The footpath from a lane to the market door; customers of the lane's cars walk it both ways.
class ParkingLaneWalkway : public Component {
public:
    // Takes the walkway's own children, in order, as its path.
    void Bind(ParkingLane& lane);

    // World position of the lane's slot `slotIndex` where its customer gets out; the walkway's first
    // point when the lane has no such slot.
    Vector3 GetSlotWalkPoint(int slotIndex) const;
    const std::vector<Transform*>& GetWalkway() const { return _walkwayPath; }

    // Child 0 is nearest the market.
    std::vector<Transform*> _walkwayPath;
    ParkingLane* Lane = nullptr;
};
