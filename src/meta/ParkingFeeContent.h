#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scheduler.h"

class GameObject;

// The lot's fee booth: every leaving car adds its share to the fee, which may be collected once a ring of
// `cd` seconds has run, by a tap on its tip or, while the parking manager works, by itself. A tap on the
// booth itself opens the parking manager menu, where the fee levels are bought.
class ParkingFeeContent : public Component {
public:
    static ParkingFeeContent* instance;

    static constexpr float kDefaultCd = 60.0f;
    // Share of a minute's income a car pays, and what each fee level adds to it.
    static constexpr float kBaseFeeShare = 0.002f;
    static constexpr float kFeeShareStep = 0.0005f;
    // The last fee level the parking manager sells.
    static constexpr int kMaxParkingFeeLevel = 37;
    // Gems each fee level costs in the parking manager's menu.
    static constexpr int kFeeLevelGems = 20;
    // What the tutorial's first collection pays.
    static constexpr double kTutorialReward = 10.0;
    // The collected money rises from this high above the booth.
    static constexpr float kRewardHeight = 2.0f;
    static constexpr int kCollectMission = 1;
    static constexpr int kCollectAchievement = 10;

    ParkingFeeContent();
    ~ParkingFeeContent() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;

    // One leaving car's share.
    void PayFee();
    // The ring has run: the fee may be collected, and the working parking manager collects it.
    void Refresh();
    void GetReward();
    // The share of a minute's income one car pays at the current fee level.
    static float FeeShare();

    bool canGet = false;
    GameObject* poptips = nullptr;
    float cd = kDefaultCd;
    double reward = 0.0;

private:
    // The booth is what a tap at `position` on the screen touches first.
    bool IsHitBy(const Vector2& position) const;
    void OpenManagerMenu();
    void StartRing();
    Scheduler::Handle _ring;
};
