#pragma once

#include <vector>

#include "platform/Component.h"

// An underground deck a lot template may carry. No car drives there yet; the lot only notes whether it has
// one.
class ParkingUndergroundLane : public Component {
public:
    int Capacity = 0;
    std::vector<Transform*> EntryPath;
    std::vector<Transform*> ExitPath;
    std::vector<Transform*> Walkway;
    std::vector<bool> _isCarParked;
    std::vector<bool> _isReserved;
};
