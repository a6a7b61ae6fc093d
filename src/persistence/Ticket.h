#pragma once

#include "platform/JsonSystem.h"

// Carried from save to save as it was loaded; nothing in the game makes one.
struct Ticket {
    int incomeType1 = 0;
    int incomeType2 = 0;
    int skipAD = 0;

    bool operator==(const Ticket&) const = default;
};

// Members in field order; a missing member keeps its default, a member that is not a whole
// int refuses the record.
void to_json(Json& json, const Ticket& ticket);
void from_json(const Json& json, Ticket& ticket);
