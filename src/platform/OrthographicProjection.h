#pragma once

#include <glm/mat4x4.hpp>

#include "platform/Math.h"
#include "platform/Ray.h"

// Where an orthographic camera stands and what it sees, as a value: the view and projection
// matrices and the conversions between the world and the screen. Screen points are in
// pixels with the origin at the top-left corner and y downwards, as input events are; the
// z of a screen point is the distance in front of the camera along its forward axis.
class OrthographicProjection {
public:
    OrthographicProjection(const Vector3& position, const Quaternion& rotation, float size, float nearPlane,
                           float farPlane, const Vector2& screenSize);

    // World to camera space: x right, y up, z forward (left-handed, like the world).
    glm::mat4 view() const;
    // Camera space to clip space, depth -1 at the near plane and 1 at the far plane.
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray through a screen point: it starts on the near plane and runs along forward().
    Ray ScreenPointToRay(const Vector2& screen) const;

    Vector3 position() const { return _position; }
    Quaternion rotation() const { return _rotation; }
    Vector3 forward() const { return _rotation * Vector3(0.0f, 0.0f, 1.0f); }
    // Half the height of the view in world units.
    float size() const { return _size; }
    float nearPlane() const { return _near; }
    float farPlane() const { return _far; }
    Vector2 screenSize() const { return _screen; }
    // How many pixels one world unit covers on the screen.
    float pixelsPerUnit() const { return _screen.y / (2.0f * _size); }

private:
    Vector3 _position;
    Quaternion _rotation;
    float _size;
    float _near;
    float _far;
    Vector2 _screen;
};
