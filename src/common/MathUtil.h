#pragma once

#include "platform/Math.h"
#include "platform/Plane.h"
#include "platform/Ray.h"

class Camera;

// Where the camera's rays meet the ground.
class MathUtil {
public:
    // The point where `ray` meets the horizontal plane at the height of `plane` (the normal's
    // vertical part times the distance: only that part of the plane counts). A ray that runs
    // level with the ground never meets it: its origin, brought to that height, stands in.
    static Vector3 GetPointInPlane(const Ray& ray, const Plane& plane);
    // The same for the ray through `screenPoint` (pixels from the top-left corner) of `camera`.
    static Vector3 GetPointInPlane(const Camera& camera, const Vector2& screenPoint, const Plane& plane);
};
