/*
 * Gives the point where a slot's customer starts walking: the slot's own walk point, else the
 * first path point, else the walkway's position. Bind supplies lane and path.
 */
#include "simulation/ParkingLaneWalkway.h"

#include "platform/GameObject.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingSlot.h"

void ParkingLaneWalkway::Bind(ParkingLane& lane) {
    Lane = &lane;
    _walkwayPath = transform()->children();
}

Vector3 ParkingLaneWalkway::GetSlotWalkPoint(int slotIndex) const {
    const ParkingSlot* slot = Lane ? Lane->GetSlot(slotIndex) : nullptr;
    if (slot && slot->WalkPoint) return slot->WalkPoint->position();
    return _walkwayPath.empty() ? transform()->position() : _walkwayPath.front()->position();
}
