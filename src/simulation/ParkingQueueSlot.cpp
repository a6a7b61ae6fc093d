/*
 * Marks a waiting place as taken by a car; Use replaces an earlier car without checking for one.
 */
#include "simulation/ParkingQueueSlot.h"

#include "platform/GameObject.h"

void ParkingQueueSlot::Awake() {
    Index = transform()->GetSiblingIndex();
}

void ParkingQueueSlot::Use(CarMovementView& car) {
    IsUsed = true;
    Car = &car;
}

void ParkingQueueSlot::Free() {
    IsUsed = false;
    Car = nullptr;
}

Vector3 ParkingQueueSlot::Position() const {
    return transform()->position();
}
