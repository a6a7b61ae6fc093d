#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/Ray.h"

class BoxCollider;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point{0.0f};
    float distance = 0.0f;
    BoxCollider* collider = nullptr;
    Transform* transform = nullptr;
};

// Ray casts against every active box collider of the world.
class Physics {
public:
    // Casts against colliders on every layer.
    static constexpr int kAllLayers = -1;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    // The nearest hit of colliders on `layer` within `maxDistance`, or nothing. A ray that
    // starts inside a box does not hit that box.
    static std::optional<RaycastHit> Raycast(const Ray& ray, int layer = kAllLayers,
                                             float maxDistance = kNoLimit);
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, int layer = kAllLayers,
                                              float maxDistance = kNoLimit);
};
