/*
 * Converts the mission table to and from JSON; each read replaces the whole list.
 */
#include "meta/MissionList.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const MissionList& list) {
    json = Json{{"data", list.data}};
}

void from_json(const Json& json, MissionList& list) {
    list = MissionList{};
    StaticDataReader(json, "mission table").ReadRecords("data", list.data);
}
