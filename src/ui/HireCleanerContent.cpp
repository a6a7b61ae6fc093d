/*
 * Runs the cleaner boost from one end time, BuffCd.efficiencyUpCD: GetReward sets it, while
 * InEffect and CalculateTimeText compare it with the current time.
 */
#include "ui/HireCleanerContent.h"

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"

void HireCleanerContent::InitData() {
    SetData(kBoostSeconds, kVideoId);
}

bool HireCleanerContent::InEffect() const {
    return Now() < GamePlaySytem::BuffCd.efficiencyUpCD;
}

void HireCleanerContent::CalculateTimeText() {
    SetCountDown(TimeText(SecondsUntil(GamePlaySytem::BuffCd.efficiencyUpCD)));
}

void HireCleanerContent::GetReward() {
    // Replaces the old end time, so seconds still left are not added.
    GamePlaySytem::BuffCd.efficiencyUpCD = Now() + cdTime;
    if (MarketView* view = MarketView::Current()) view->CheckCleaner();
    ReportAchievement(kAchievement);
}
