/*
 * Converts the event table to and from JSON; each read replaces the whole list.
 */
#include "meta/EventList.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const EventList& list) {
    json = Json{{"data", list.data}};
}

void from_json(const Json& json, EventList& list) {
    list = EventList{};
    StaticDataReader(json, "event table").ReadRecords("data", list.data);
}
