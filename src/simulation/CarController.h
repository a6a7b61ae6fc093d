#pragma once

#include <vector>

#include "platform/Component.h"

class CarMovementView;
class GameObject;

// One body a car may wear.
struct VisualSetup {
    GameObject* Body = nullptr;
};

// The root of a car: it picks the car's body and sets it on its way. How the car drives is CarMovementView's.
class CarController : public Component {
public:
    enum class eStatus { NONE = 0, GOING_TO_PARKING = 1, WAITING_TO_RETURN_PEOPLE = 2, EXITTING = 3 };

    // The latest car made; nobody reads it.
    static CarController* _instance;

    CarController();
    ~CarController() override;

    void Deserialize(FieldReader& fields) override;

    // A new ordinary car: a random body, then off from the lot's spawn point.
    void CreateNormalCarView();
    void LoadCarMesh();
    void RandomizeVisuals();
    void SetVisuals(const VisualSetup& visuals);
    // Wakes the driving part up at the lot's spawn point; it decides where to go on its first frame.
    void SpawnCar();

    std::vector<VisualSetup> _visuals;
    eStatus Status = eStatus::NONE;
    bool hasParking = false;
    CarMovementView* _car = nullptr;
    bool goingToParking = false;
    std::vector<VisualSetup> Cars;
    std::vector<GameObject*> bodyCarList;
    // The node whose children are the bodies; one of them shows.
    GameObject* _bodyMeshFilter = nullptr;
};
