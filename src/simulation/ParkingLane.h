#pragma once

#include <vector>

#include "platform/Component.h"

class ParkingLaneWalkway;
class ParkingSlot;

// A row of bays along one aisle. The order of its slots (depth-first under the lane) decides which bay a car
// is given: the first unclaimed one.
class ParkingLane : public Component {
public:
    // Collects the slots and the walkway, before the lot binds itself.
    void Awake() override;

    bool HasSlotAvailable() const { return GetSlotAvailableIndex() >= 0; }
    // The first unclaimed slot in slot order, -1 when every one is claimed.
    int GetSlotAvailableIndex() const;
    int SlotsCount() const { return static_cast<int>(_slots.size()); }
    int AvailableSlotsCount() const;
    // Nothing when the index lies outside the lane.
    ParkingSlot* GetSlot(int index) const;
    void UseSlotByIndex(int index);
    // Unclaims the slot; whether a car still stands in it is the car's business.
    void FreeSlot(ParkingSlot& slot);

    // Where a car turns from the feeder street into the aisle.
    Transform* InPoint = nullptr;
    // Where a leaving car turns out of the aisle onto the exit road.
    Transform* OutPoint = nullptr;
    ParkingLaneWalkway* _walkway = nullptr;
    std::vector<ParkingSlot*> _slots;
};
