/*
 * Writes the event countdown and the running events as one JSON object, and on load checks that it
 * has an object before reading either member.
 */
#include "meta/EventProgress.h"

#include "persistence/JsonMember.h"

void to_json(Json& json, const EventProgress& progress) {
    Json::object_t members;
    members.emplace_back("executeCd", progress.executeCd);
    members.emplace_back("data", JsonMember::Write(progress.data));
    json = std::move(members);
}

void from_json(const Json& json, EventProgress& progress) {
    JsonMember::RequireObject(json, "EventProgress");
    JsonMember::Read(json, "executeCd", progress.executeCd);
    JsonMember::Read(json, "data", progress.data);
}
