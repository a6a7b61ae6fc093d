/*
 * Keeps the boost as a single end time in GamePlaySytem::BuffCd. GetReward sets it, InEffect
 * compares the present time with it, and CalculateTimeText shows the seconds left until it.
 */
#include "ui/ParkingManagerVideoContent.h"

#include "common/IntExtensions.h"
#include "core/GamePlaySytem.h"

void ParkingManagerVideoContent::InitData() {
    SetData(kBoostSeconds, kVideoId);
}

bool ParkingManagerVideoContent::InEffect() const {
    return Now() < GamePlaySytem::BuffCd.ParkingManagerCD;
}

void ParkingManagerVideoContent::CalculateTimeText() {
    SetCountDown(TimeText(SecondsUntil(GamePlaySytem::BuffCd.ParkingManagerCD)));
}

void ParkingManagerVideoContent::GetReward() {
    // Counted from now, so a reward during a running boost replaces the end time and does not add
    // to it.
    GamePlaySytem::BuffCd.ParkingManagerCD = Now() + cdTime;
    ReportAchievement(kAchievement);
}

std::string ParkingManagerVideoContent::TimeText(int seconds) const {
    return IntExtensions::ToShortReadableTime(seconds, 2, TimeExtensionsUtil::MINUTE,
                                              TimeExtensionsUtil::HOUR);
}
