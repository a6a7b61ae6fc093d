#pragma once

#include <string_view>

#include "platform/Component.h"
#include "world/QuickJumpController.h"

class GameObject;

// A vending machine in the market that fills up with money every `cd` seconds. The player collects it with a
// tap; while the vending boost runs it collects itself. During the tutorial it holds a small fixed sum.
class VendingMachineController : public Component {
public:
    static constexpr const char* kTipsPrefix = "VENDINGMACHINE_";
    // What the machine holds during the tutorial.
    static constexpr double kTutorialReward = 10.0;
    // A full machine holds a fifth of a minute's income.
    static constexpr double kProfitShare = 5.0;
    // The money effect appears this high over the machine.
    static constexpr float kEffectHeight = 3.0f;
    static constexpr float kNextGuideDelay = 0.65f;
    // The quick-jump button's source for the machines.
    static constexpr int kMoneySource = QuickJumpController::kVendingMachine;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    void GetReward();
    // "GetReward" from the machine's click area runs GetReward.
    bool ReceiveMessage(std::string_view method, std::string_view argument) override;
    void Refresh();
    // Seconds until the machine is full again; 0 when it is.
    float RefillLeft() const { return _refillLeft; }

    int vendingMachineindex = 1;
    bool canGet = false;
    GameObject* poptips = nullptr;
    float cd = 15.0f;
    double reward = 0.0;

private:
    // Restarts the countdown of `cd` seconds.
    void StartRefill();
    void ShowTips(bool shown);
    // Tells the quick-jump button whether money waits here.
    void TellQuickJump(bool ready);

    float _refillLeft = 0.0f;
    bool _refilling = false;
};
