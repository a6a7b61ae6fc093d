#pragma once

#include <string>

#include "platform/JsonSystem.h"

// One kind of random event. Its position in the table is its kind: 0 car accident, 1 rain,
// 2 mice, 3 vending-machine error, 4 grumbling employees, 5 rotten fruit.
struct EventData {
    int id = 0;
    std::string info;
    // Price of solving it with money, in minutes of the income per minute.
    int cost = 0;
    std::string solution;
    // 0: `cd` is a duration in seconds. 1: `cd` is a number of counted actions.
    int type = 0;
    int cd = 0;
    // Added to 1 to form the event's multiplier while it runs.
    float debuff = 0;
};

void to_json(Json& json, const EventData& event);
void from_json(const Json& json, EventData& event);
