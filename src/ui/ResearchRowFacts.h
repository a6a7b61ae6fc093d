#pragma once

#include <string>

// What a research row shows of one zone's research (a shop's or the parking lot's), read from its model
// when the row is shown.
struct ResearchRowFacts {
    // The zone stands: its row can be bought; otherwise the row is locked with the missing-building text.
    bool built = false;
    std::string nameKey;
    std::string descriptionKey;
    std::string missingBuildingKey;
    std::string iconName;
    std::string bonusIconName;
    int researchLevel = 0;
    // How far through its research levels the zone is, 0 to 1.
    float progress = 0.0f;
    // The bonus of the current level, a share (0.25 for 25 %).
    float bonus = 0.0f;
    // A further level exists.
    bool canLevelUp = false;
};
