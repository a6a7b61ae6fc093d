#pragma once

#include "ui/VideoADView.h"

// The cleaner's panel: a video hires him for ten minutes, and a clean market makes every employee work
// faster.
class HireCleanerContent : public VideoADView {
public:
    // The rewarded video's placement, how long the boost works, and the achievement of a boost bought.
    static constexpr const char* kVideoId = "E";
    static constexpr int kBoostSeconds = 600;
    static constexpr int kAchievement = 16;

    // The boost's length and video.
    void InitData() override;
    // Until the boost's end time.
    bool InEffect() const override;
    // The time left.
    void CalculateTimeText() override;
    // The boost's end time set, its work started, and its progress reported.
    void GetReward() override;
};
