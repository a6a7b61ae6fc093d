/*
 * Dresses a car and releases it. CreateNormalCarView first rebuilds Cars from bodyCarList, then
 * shows one random entry and hides the others, and last places the driving part at the lot's spawn
 * point and activates it. The order matters, since the random pick does nothing while Cars is
 * empty.
 */
#include "simulation/CarController.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/RandomStream.h"
#include "simulation/CarMovementView.h"
#include "simulation/ParkingVisualModel.h"

CarController* CarController::_instance = nullptr;

CarController::CarController() {
    _instance = this;
}

CarController::~CarController() {
    if (_instance == this) _instance = nullptr;
}

void CarController::Deserialize(FieldReader& fields) {
    fields.ReadRef("_car", _car);
    fields.ReadRef("_bodyMeshFilter", _bodyMeshFilter);
    fields.ReadRefs("bodyCarList", bodyCarList);
}

void CarController::CreateNormalCarView() {
    LoadCarMesh();
    RandomizeVisuals();
    SpawnCar();
}

void CarController::LoadCarMesh() {
    Cars.clear();
    for (GameObject* body : bodyCarList)
        Cars.push_back(VisualSetup{body});
}

void CarController::RandomizeVisuals() {
    if (Cars.empty()) return;
    // The upper bound has to be exclusive for the index to be valid: four bodies give a pick from
    // 0 to 3.
    const int pick = Engine::Current().looksRandom().Range(0, static_cast<int>(Cars.size()));
    SetVisuals(Cars[static_cast<size_t>(pick)]);
}

void CarController::SetVisuals(const VisualSetup& visuals) {
    for (const VisualSetup& body : Cars) {
        if (body.Body) body.Body->SetActive(body.Body == visuals.Body);
    }
}

void CarController::SpawnCar() {
    if (!_car) return;
    if (const ParkingVisualModel* lot = CarMovementView::CurrentLot(); lot && lot->CarSpawnPoint) {
        _car->transform()->SetPosition(lot->CarSpawnPoint->position());
        _car->transform()->SetRotation(lot->CarSpawnPoint->rotation());
    }
    // Activated after it is placed, so that its first decision is made from the spawn point.
    _car->gameObject()->SetActive(true);
}
