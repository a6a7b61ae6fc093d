#pragma once

#include <vector>

#include "platform/JsonSystem.h"

// How far one achievement has come, saved with the game.
struct AchievementProgress {
    // The current count, 0 to the last threshold.
    int progress = 0;
    // One state per tier: 0 threshold not met, 1 met and claimable, 2 claimed.
    std::vector<int> rewardState;

    // An achievement at `startProgress` with `tierCount` tiers, none reached yet.
    static AchievementProgress Create(int startProgress, int tierCount);

    bool operator==(const AchievementProgress&) const = default;
};

// Members in field order. Reading keeps defaults for missing members and refuses a member of
// the wrong type; the values are taken as they are (the achievements repair them against
// their table).
void to_json(Json& json, const AchievementProgress& achievement);
void from_json(const Json& json, AchievementProgress& achievement);
