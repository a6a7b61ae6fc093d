#pragma once

#include <string>

#include "platform/JsonSystem.h"

// One mission of the mission table. Its index in the table, not `id`, is what progress
// reports, the mission order and the description key use.
struct MissionData {
    int id = 0;
    std::string info;
    // Counted actions that complete the mission.
    int condition = 0;
    // Reward kind: 1 money, 2 gems.
    int type = 0;
    // Money: a multiple of the income per minute. Gems: the number of gems.
    double amount = 0;
};

void to_json(Json& json, const MissionData& mission);
void from_json(const Json& json, MissionData& mission);
