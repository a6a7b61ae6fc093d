#pragma once

#include <vector>

#include "meta/MissionData.h"
#include "platform/JsonSystem.h"

// The mission table: the text asset's object with its "data" array.
struct MissionList {
    std::vector<MissionData> data;
};

void to_json(Json& json, const MissionList& list);
void from_json(const Json& json, MissionList& list);
