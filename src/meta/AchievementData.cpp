/*
 * Converts one achievement record to and from JSON, using StaticDataReader for type checks when
 * loading.
 */
#include "meta/AchievementData.h"

#include "core/StaticDataReader.h"

void to_json(Json& json, const AchievementData& achievement) {
    json = Json{{"id", achievement.id},
                {"info", achievement.info},
                {"condition", achievement.condition},
                {"reward", achievement.reward}};
}

void from_json(const Json& json, AchievementData& achievement) {
    // Resetting first means an absent member ends up with the struct's default, not with what the
    // target held before.
    achievement = AchievementData{};
    StaticDataReader reader(json, "achievement table entry");
    reader.Read("id", achievement.id);
    reader.Read("info", achievement.info);
    reader.Read("condition", achievement.condition);
    reader.Read("reward", achievement.reward);
}
