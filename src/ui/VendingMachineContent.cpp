/*
 * Stores the boost as one end time in the shared cooldown record; the base panel compares it with
 * the clock to choose between button and countdown.
 */
#include "ui/VendingMachineContent.h"

#include "core/GamePlaySytem.h"

void VendingMachineContent::InitData() {
    SetData(kBoostSeconds, kVideoId);
}

bool VendingMachineContent::InEffect() const {
    return Now() < GamePlaySytem::BuffCd.vendingMachineCD;
}

void VendingMachineContent::CalculateTimeText() {
    SetCountDown(TimeText(SecondsUntil(GamePlaySytem::BuffCd.vendingMachineCD)));
}

void VendingMachineContent::GetReward() {
    GamePlaySytem::BuffCd.vendingMachineCD = Now() + cdTime;
    ReportAchievement(kAchievement);
}
