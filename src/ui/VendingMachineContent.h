#pragma once

#include "ui/VideoADView.h"

// The vending machine's panel: a video makes the machines collect their money by themselves for ten
// minutes.
class VendingMachineContent : public VideoADView {
public:
    // The rewarded video's placement, how long the boost works, and the achievement of a boost bought.
    static constexpr const char* kVideoId = "G";
    static constexpr int kBoostSeconds = 600;
    static constexpr int kAchievement = 18;

    // The boost's length and video.
    void InitData() override;
    // Until the boost's end time.
    bool InEffect() const override;
    // The time left.
    void CalculateTimeText() override;
    // The boost's end time set, its work started, and its progress reported.
    void GetReward() override;
};
