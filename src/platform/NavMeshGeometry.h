#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/NavMeshCutout.h"

// What a navigation mesh is built from, in world space.
struct NavMeshGeometry {
    // Three corners per triangle; every triangle is walkable, whatever its slope or winding.
    std::vector<Vector3> floorTriangles;
    std::vector<NavMeshCutout> cutouts;
};
