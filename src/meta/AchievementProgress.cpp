/*
 * Creates fresh progress entries and converts them to and from their saved JSON form.
 */
#include "meta/AchievementProgress.h"

#include <algorithm>

#include "persistence/JsonMember.h"

AchievementProgress AchievementProgress::Create(int startProgress, int tierCount) {
    AchievementProgress achievement;
    achievement.progress = startProgress;
    // A negative count is raised to 0 first, since converting it to size_t would request an
    // enormous vector.
    achievement.rewardState.assign(static_cast<size_t>(std::max(tierCount, 0)), 0);
    return achievement;
}

void to_json(Json& json, const AchievementProgress& achievement) {
    // Members are appended to the object's own container, which fixes their written order.
    Json::object_t members;
    members.emplace_back("progress", achievement.progress);
    members.emplace_back("rewardState", achievement.rewardState);
    json = std::move(members);
}

void from_json(const Json& json, AchievementProgress& achievement) {
    JsonMember::RequireObject(json, "AchievementProgress");
    JsonMember::Read(json, "progress", achievement.progress);
    JsonMember::Read(json, "rewardState", achievement.rewardState);
}
