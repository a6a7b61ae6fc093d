#pragma once

#include "ui/VideoADView.h"

// The vending machine's panel: a video makes the machines collect their money by themselves for ten minutes.
class VendingMachineContent : public VideoADView {
public:
    static constexpr const char* kVideoId = "G";
    static constexpr int kBoostSeconds = 600;
    static constexpr int kAchievement = 18;

    void InitData() override;
    bool InEffect() const override;
    void CalculateTimeText() override;
    void GetReward() override;
};
