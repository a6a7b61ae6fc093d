/*
 * Turns a camera pose and a view size into matrices and into direct conversions between world and
 * screen points. The constructor raises a too small view size or screen to a minimum, so the
 * divisions further down need no checks of their own. The two point conversions undo each other
 * and work from the pose alone, without the matrices.
 */
#include "platform/OrthographicProjection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace {
// A zero-sized window (minimised) or a zero size from a template would divide by zero.
constexpr float kSmallestSize = 1e-4f;
constexpr float kSmallestScreen = 1.0f;
} // namespace

OrthographicProjection::OrthographicProjection(const Vector3& position, const Quaternion& rotation,
                                               float size, float nearPlane, float farPlane,
                                               const Vector2& screenSize)
    : _position(position), _rotation(glm::normalize(rotation)), _size(std::max(size, kSmallestSize)),
      _near(nearPlane), _far(std::max(farPlane, nearPlane + kSmallestSize)),
      _screen(std::max(screenSize.x, kSmallestScreen), std::max(screenSize.y, kSmallestScreen)) {}

glm::mat4 OrthographicProjection::view() const {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), _position) * glm::toMat4(_rotation);
    return glm::inverse(cameraToWorld);
}

glm::mat4 OrthographicProjection::projection() const {
    // The width follows the screen's shape: size 5 on a 1920 by 1080 screen gives a half width of
    // about 8.9.
    const float halfWidth = _size * _screen.x / _screen.y;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -_size, _size, _near, _far);
}

Vector3 OrthographicProjection::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 local = glm::inverse(_rotation) * (world - _position);
    // With size 5 and 1000 pixels of height this is 0.01, so a point one unit right of the camera
    // lands 100 pixels right of the centre.
    const float unitsPerPixel = 2.0f * _size / _screen.y;
    return Vector3(_screen.x * 0.5f + local.x / unitsPerPixel, _screen.y * 0.5f - local.y / unitsPerPixel,
                   local.z);
}

Vector3 OrthographicProjection::ScreenToWorldPoint(const Vector3& screen) const {
    const float unitsPerPixel = 2.0f * _size / _screen.y;
    const Vector3 local((screen.x - _screen.x * 0.5f) * unitsPerPixel,
                        (_screen.y * 0.5f - screen.y) * unitsPerPixel, screen.z);
    return _position + _rotation * local;
}

Ray OrthographicProjection::ScreenPointToRay(const Vector2& screen) const {
    return Ray{ScreenToWorldPoint(Vector3(screen, _near)), forward()};
}
