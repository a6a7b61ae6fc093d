#pragma once

#include "ui/VideoADView.h"

// The parking manager's panel: a video hires him for an hour, and he collects the parking fee as it is ready.
class ParkingManagerVideoContent : public VideoADView {
public:
    static constexpr const char* kVideoId = "G";
    static constexpr int kBoostSeconds = 3600;
    static constexpr int kAchievement = 19;

    void InitData() override;
    bool InEffect() const override;
    void CalculateTimeText() override;
    void GetReward() override;

protected:
    // Minutes and hours, two units at most.
    std::string TimeText(int seconds) const override;
};
