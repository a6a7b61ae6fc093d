#pragma once

#include <vector>

#include "meta/EventData.h"
#include "platform/JsonSystem.h"

// The random-event table: the text asset's object with its "data" array, one entry per kind.
struct EventList {
    std::vector<EventData> data;
};

void to_json(Json& json, const EventList& list);
void from_json(const Json& json, EventList& list);
