#pragma once

#include "ui/VideoADView.h"

// The bus's panel: a video calls a bus full of customers. The panel counts the bus's time down, and while the
// bus is still in the market after that it says so instead of offering a new one.
class BusVideoContent : public VideoADView {
public:
    // The rewarded video's placement, how long the boost works, and the achievement of a boost bought.
    static constexpr const char* kVideoId = "F";
    static constexpr int kBoostSeconds = 300;
    static constexpr int kAchievement = 17;
    // The mission of a bus called.
    static constexpr int kMission = 5;
    // The text while the time is over but the bus is still busy.
    static constexpr const char* kBusyKey = "BUS_IN_USE";

    // The boost's length and video.
    void InitData() override;
    // Until the boost's end time. Or while the bus is out.
    bool InEffect() const override;
    // The time left, or the busy text once it is over.
    void CalculateTimeText() override;
    // The boost's end time set, its work started, and its progress reported.
    void GetReward() override;
};
