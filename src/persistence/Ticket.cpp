/*
 * Turns a Ticket into a JSON object and back, using the same keys both ways.
 */
#include "persistence/Ticket.h"

#include "persistence/JsonMember.h"

void to_json(Json& json, const Ticket& ticket) {
    // Members are appended, so the order of these calls is the order written.
    Json::object_t members;
    members.emplace_back("incomeType1", ticket.incomeType1);
    members.emplace_back("incomeType2", ticket.incomeType2);
    members.emplace_back("skipAD", ticket.skipAD);
    json = std::move(members);
}

void from_json(const Json& json, Ticket& ticket) {
    JsonMember::RequireObject(json, "Ticket");
    // Fields are filled in place, so a refusal at a later member leaves earlier ones changed.
    JsonMember::Read(json, "incomeType1", ticket.incomeType1);
    JsonMember::Read(json, "incomeType2", ticket.incomeType2);
    JsonMember::Read(json, "skipAD", ticket.skipAD);
}
