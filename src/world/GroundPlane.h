#pragma once

#include "platform/Math.h"

// A flat ground the camera looks at, as a normal and a point on it.
struct GroundPlane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector3 point{0.0f};
};
