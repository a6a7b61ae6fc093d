/*
 * Saves and restores one random event as a JSON object. The end time or remaining count in cd is
 * stored unchanged, so its meaning still depends on the event's kind.
 */
#include "meta/EachEvent.h"

#include "persistence/JsonMember.h"

void to_json(Json& json, const EachEvent& event) {
    Json::object_t members;
    members.emplace_back("id", event.id);
    members.emplace_back("tid", event.tid);
    members.emplace_back("cd", event.cd);
    members.emplace_back("complete", event.complete);
    json = std::move(members);
}

void from_json(const Json& json, EachEvent& event) {
    JsonMember::RequireObject(json, "EachEvent");
    JsonMember::Read(json, "id", event.id);
    JsonMember::Read(json, "tid", event.tid);
    JsonMember::Read(json, "cd", event.cd);
    JsonMember::Read(json, "complete", event.complete);
}
