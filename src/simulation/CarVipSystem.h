#pragma once

#include <string>

#include "platform/Component.h"

class CarVipController;

// Brings a VIP car to the lot every NextSpawnDelay seconds of its absence and sends it away again once its
// offer was taken or declined.
class CarVipSystem : public Component {
public:
    static constexpr const char* kDefaultVipCar = "supermarket/vip_car";
    static constexpr float kDefaultSpawnDelay = 120.0f;

    void Deserialize(FieldReader& fields) override;

    // No VIP car, and the countdown from the start.
    void Init();
    // Counts the time without a VIP car and brings one when it is up.
    void Tick(float dt);
    void LeaveCarParking();
    // The VIP car has driven off: it goes, and the countdown starts again.
    void ReleaseVipCar();
    void ResetVipCarSystem();

    float ElapsedTimeSinceLastSpawn = 0.0f;
    float NextSpawnDelay = kDefaultSpawnDelay;
    bool _isVipCarLeft = true;
    std::string _carVipObj = kDefaultVipCar;
    CarVipController* _currentVipCar = nullptr;
};
