#pragma once

#include "ui/FinancialAidType.h"

// One aid offer: a packet of `timeOfIncome` minutes of income, for `cost` gems (gems) or for a video
// followed by a cooldown of `cost` minutes (video).
struct FinancialAidModel {
    int id = 0;
    FinancialAidType aType = FinancialAidType::gems;
    int cost = 0;
    int timeOfIncome = 0;
};
