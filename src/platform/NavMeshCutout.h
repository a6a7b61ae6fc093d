#pragma once

#include <vector>

#include "platform/Math.h"

// A hole in the walkable floor: a convex outline on the ground plane (x, z) standing from
// `bottom` to `top` (world heights). Floor under it, or too little below it to stand, is cut.
struct NavMeshCutout {
    std::vector<Vector2> outline;
    float bottom = 0.0f;
    float top = 0.0f;
};
