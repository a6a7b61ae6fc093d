/*
 * Converts the whole achievement table; one refused record throws and so fails the entire list.
 */
#include "meta/AchievementList.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const AchievementList& list) {
    json = Json{{"data", list.data}};
}

void from_json(const Json& json, AchievementList& list) {
    list = AchievementList{};
    StaticDataReader(json, "achievement table").ReadRecords("data", list.data);
}
