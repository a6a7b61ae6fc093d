/*
 * Maps one mission to and from a JSON object, using the same member names both ways.
 */
#include "meta/MissionData.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const MissionData& mission) {
    json = Json{{"id", mission.id},
                {"info", mission.info},
                {"condition", mission.condition},
                {"type", mission.type},
                {"amount", mission.amount}};
}

void from_json(const Json& json, MissionData& mission) {
    // Starting from defaults keeps values of a previously filled object from surviving the read.
    mission = MissionData{};
    StaticDataReader reader(json, "mission table entry");
    reader.Read("id", mission.id);
    reader.Read("info", mission.info);
    reader.Read("condition", mission.condition);
    reader.Read("type", mission.type);
    reader.Read("amount", mission.amount);
}
