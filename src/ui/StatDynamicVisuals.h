#pragma once

#include <cmath>
#include <string>

// One band of a checkout's queue look: queues from the band's minimum up to (not including) its maximum show
// its sprite.
struct StatDynamicVisuals {
    // The band's two ends, as the scene gives them.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };

    Range MinMaxValues;
    // The queue area's sprite for the band.
    std::string Image;

    // The band's ends as whole customers, rounded down.
    int MinValue() const { return static_cast<int>(std::floor(MinMaxValues.min)); }
    int MaxValue() const { return static_cast<int>(std::floor(MinMaxValues.max)); }
};
