#pragma once

#include "ui/VideoADView.h"

// The cleaner's panel: a video hires him for ten minutes, and a clean market makes every employee work
// faster.
class HireCleanerContent : public VideoADView {
public:
    static constexpr const char* kVideoId = "E";
    static constexpr int kBoostSeconds = 600;
    static constexpr int kAchievement = 16;

    void InitData() override;
    bool InEffect() const override;
    void CalculateTimeText() override;
    void GetReward() override;
};
