#pragma once

#include <string>

#include "ui/VideoADView.h"

// The parking manager's panel: a video hires him for an hour, and he collects the parking fee as it is
// ready.
class ParkingManagerVideoContent : public VideoADView {
public:
    // The rewarded video's placement, how long the boost works, and the achievement of a boost bought.
    static constexpr const char* kVideoId = "G";
    static constexpr int kBoostSeconds = 3600;
    static constexpr int kAchievement = 19;

    // The boost's length and video.
    void InitData() override;
    // Until the boost's end time.
    bool InEffect() const override;
    // The time left.
    void CalculateTimeText() override;
    // The boost's end time set, its work started, and its progress reported.
    void GetReward() override;

protected:
    // Minutes and hours, two units at most.
    std::string TimeText(int seconds) const override;
};
