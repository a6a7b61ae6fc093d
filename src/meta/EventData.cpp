/*
 * Converts one event table record to and from JSON. The debuff is written through ToJsonNumber, so
 * 0.3f appears as 0.3 rather than 0.30000001192092896.
 */
#include "meta/EventData.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const EventData& event) {
    json = Json{{"id", event.id},
                {"info", event.info},
                {"cost", event.cost},
                {"solution", event.solution},
                {"type", event.type},
                {"cd", event.cd},
                {"debuff", StaticDataReader::ToJsonNumber(event.debuff)}};
}

void from_json(const Json& json, EventData& event) {
    // Clears values left in the target, so absent members fall back to the defaults.
    event = EventData{};
    StaticDataReader reader(json, "event table entry");
    reader.Read("id", event.id);
    reader.Read("info", event.info);
    reader.Read("cost", event.cost);
    reader.Read("solution", event.solution);
    reader.Read("type", event.type);
    reader.Read("cd", event.cd);
    reader.Read("debuff", event.debuff);
}
