/*
 * Keeps the bays of one lane and answers which are unclaimed. Awake fills the slot list and binds
 * each slot to its position in it; until then the lane counts no slots. Searches and counts read
 * the slots' own flags, so there is no separate tally to keep in step.
 */
#include "simulation/ParkingLane.h"

#include "platform/GameObject.h"
#include "simulation/ParkingLaneWalkway.h"
#include "simulation/ParkingSlot.h"

void ParkingLane::Awake() {
    _slots = gameObject()->GetComponentsInChildren<ParkingSlot>(true);
    for (int index = 0; index < SlotsCount(); ++index)
        _slots[static_cast<size_t>(index)]->Bind(*this, index);
    _walkway = gameObject()->GetComponentInChildren<ParkingLaneWalkway>(true);
    if (_walkway) _walkway->Bind(*this);
    InPoint = transform()->Find("IN");
    OutPoint = transform()->Find("OUT");
}

int ParkingLane::GetSlotAvailableIndex() const {
    for (int index = 0; index < SlotsCount(); ++index) {
        if (!_slots[static_cast<size_t>(index)]->IsCarParked) return index;
    }
    return -1;
}

int ParkingLane::AvailableSlotsCount() const {
    int count = 0;
    for (const ParkingSlot* slot : _slots) {
        if (!slot->IsCarParked) ++count;
    }
    return count;
}

ParkingSlot* ParkingLane::GetSlot(int index) const {
    if (index < 0 || index >= SlotsCount()) return nullptr;
    return _slots[static_cast<size_t>(index)];
}

void ParkingLane::UseSlotByIndex(int index) {
    // An index outside the lane is ignored, including the -1 of a failed search.
    if (ParkingSlot* slot = GetSlot(index)) slot->IsCarParked = true;
}

// Leaves _associateWithCar alone, so a freed bay can be claimable and still count as occupied.
void ParkingLane::FreeSlot(ParkingSlot& slot) {
    slot.IsReserved = false;
    slot.IsCarParked = false;
}
