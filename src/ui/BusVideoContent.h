#pragma once

#include "ui/VideoADView.h"

// The bus's panel: a video calls a bus full of customers. The panel counts the bus's time down, and while the
// bus is still in the market after that it says so instead of offering a new one.
class BusVideoContent : public VideoADView {
public:
    static constexpr const char* kVideoId = "F";
    static constexpr int kBoostSeconds = 300;
    static constexpr int kAchievement = 17;

    void InitData() override;
    bool InEffect() const override;
    void CalculateTimeText() override;
    void GetReward() override;
    static constexpr int kMission = 5;
    // The text while the time is over but the bus is still busy.
    static constexpr const char* kBusyKey = "BUS_IN_USE";
};
