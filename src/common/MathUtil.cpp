#include "common/MathUtil.h"

#include "platform/Camera.h"

Vector3 MathUtil::GetPointInPlane(const Ray& ray, const Plane& plane) {
    const float height = plane.normal.y * plane.distance;
    const Vector3& origin = ray.origin;
    const Vector3& direction = ray.direction;
    // Dividing by a zero vertical part would put the camera at infinity or at not-a-number.
    if (direction.y == 0.0f) return Vector3(origin.x, height, origin.z);
    return origin - (direction / direction.y) * (origin.y - height);
}

Vector3 MathUtil::GetPointInPlane(const Camera& camera, const Vector2& screenPoint, const Plane& plane) {
    return GetPointInPlane(camera.ScreenPointToRay(screenPoint), plane);
}
