#pragma once

#include <vector>

#include "meta/AchievementData.h"
#include "platform/JsonSystem.h"

// The achievement table: the text asset's object with its "data" array.
struct AchievementList {
    std::vector<AchievementData> data;
};

void to_json(Json& json, const AchievementList& list);
void from_json(const Json& json, AchievementList& list);
