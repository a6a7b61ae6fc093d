/*
 * Runs the cycle of one VIP car at a time. Tick counts time only while _isVipCarLeft is true, and
 * a successful spawn clears it. LeaveCarParking starts the drive out, and ReleaseVipCar, called at
 * its end, sets the flag again and restarts the count.
 */
#include "simulation/CarVipSystem.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "simulation/CarMovementView.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipMovement.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/RunStatistics.h"

void CarVipSystem::Deserialize(FieldReader& fields) {
    fields.Read("NextSpawnDelay", NextSpawnDelay);
    fields.Read("_carVipObj", _carVipObj);
}

void CarVipSystem::Init() {
    _isVipCarLeft = true;
    _currentVipCar = nullptr;
    ElapsedTimeSinceLastSpawn = 0.0f;
}

void CarVipSystem::Tick(float dt) {
    if (!_isVipCarLeft) return;
    ElapsedTimeSinceLastSpawn += dt;
    if (NextSpawnDelay > ElapsedTimeSinceLastSpawn) return;
    // Reset before the checks below, so a failed spawn waits a whole NextSpawnDelay for its next
    // try instead of trying again every frame.
    ElapsedTimeSinceLastSpawn = 0.0f;
    const ParkingVisualModel* lot = CarMovementView::CurrentLot();
    if (!lot || !lot->CarSpawnPoint) return;
    GameObject* car = Engine::Current().prefabs().Instantiate(
        _carVipObj, nullptr, lot->CarSpawnPoint->position(), lot->CarSpawnPoint->rotation());
    CarVipController* controller = car ? car->GetComponent<CarVipController>() : nullptr;
    if (!controller) {
        Log::Error("CarVipSystem: \"", _carVipObj, "\" is not a VIP car");
        if (car) Engine::Current().scene().Destroy(car);
        return;
    }
    _currentVipCar = controller;
    _isVipCarLeft = false;
}

void CarVipSystem::LeaveCarParking() {
    if (!_currentVipCar) return;
    // Set before the drive starts, so a tap on the leaving car draws no prize.
    _currentVipCar->_Status = CarVipController::eStatus::LEAVE_TO_PARKING;
    if (auto* movement = _currentVipCar->gameObject()->GetComponent<CarVipMovement>()) {
        movement->DriveAway();
    } else {
        ReleaseVipCar();
    }
}

void CarVipSystem::ReleaseVipCar() {
    // With no car only the countdown restarts, and vip_cars_left stays as it was.
    if (_currentVipCar) {
        Engine::Current().scene().Destroy(_currentVipCar->gameObject());
        Engine::Current().Shared<RunStatistics>().vip_cars_left += 1;
    }
    _currentVipCar = nullptr;
    _isVipCarLeft = true;
    ElapsedTimeSinceLastSpawn = 0.0f;
}

void CarVipSystem::ResetVipCarSystem() {
    // A car still in the lot is destroyed on the spot, without driving out, and counts as left.
    ReleaseVipCar();
}
