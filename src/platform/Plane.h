#pragma once

#include "platform/Math.h"

// An infinite plane in world space: the points p with dot(normal, p) == distance, so a ground
// with an upward normal and distance 2 lies at height 2.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};
