#pragma once

#include <vector>

#include "platform/Math.h"

// The answer to a path request: the corners to walk through, in order. There are always at
// least two: the first is the requested start and the last the requested end, exactly.
struct NavigationPath {
    // True when the mesh joins start and end; false when the corners are a fallback that
    // leaves the mesh somewhere (see PathFinder).
    bool found = false;
    std::vector<Vector3> corners;
};
