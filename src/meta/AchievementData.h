#pragma once

#include <string>
#include <vector>

#include "platform/JsonSystem.h"

// One achievement of the achievement table, with its tiers.
struct AchievementData {
    // Equals the achievement's position in the table.
    int id = 0;
    // Suffix of the title key "ACHIEVEMENT_" + info.
    std::string info;
    // Threshold of each tier, ascending; the last one caps the progress.
    std::vector<int> condition;
    // Gems of each tier; its length is the number of tiers.
    std::vector<int> reward;
};

void to_json(Json& json, const AchievementData& achievement);
void from_json(const Json& json, AchievementData& achievement);
