/*
 * Gives the base panel the bus boost's length and video, and keeps the boost in effect until the
 * shared busCD time has passed and the bus's state is back to NONE.
 */
#include "ui/BusVideoContent.h"

#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "meta/MissionController.h"
#include "simulation/BusController.h"

namespace {

bool BusBusy() {
    const BusController* bus = BusController::_instance;
    return bus && bus->state != BusController::BusState::NONE;
}

} // namespace

void BusVideoContent::InitData() {
    SetData(kBoostSeconds, kVideoId);
}

bool BusVideoContent::InEffect() const {
    return Now() < GamePlaySytem::BuffCd.busCD || BusBusy();
}

void BusVideoContent::CalculateTimeText() {
    const int left = SecondsUntil(GamePlaySytem::BuffCd.busCD);
    SetCountDown(left > 0 ? TimeText(left) : LocalizedText(kBusyKey, "UI"));
}

void BusVideoContent::GetReward() {
    // Stored before CheckBusCd is called. The new end is counted from now and replaces the old
    // one, so time left over is not added.
    GamePlaySytem::BuffCd.busCD = Now() + cdTime;
    if (MarketView* view = MarketView::Current()) view->CheckBusCd();
    if (BusController* bus = BusController::_instance) bus->MoveToStation();
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kMission);
    ReportAchievement(kAchievement);
}
