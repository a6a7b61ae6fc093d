#include "platform/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"

namespace {

// A box squashed flat by a zero scale has no inverse; it cannot be hit.
constexpr float kSingularDeterminant = 1e-12f;
// Below this a ray runs parallel to a pair of faces.
constexpr float kParallel = 1e-12f;

// Where the ray enters the box, as a distance along the world ray, or nothing.
std::optional<float> EntryDistance(const Ray& ray, const BoxCollider& box) {
    const glm::mat4 toWorld = box.transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(toWorld)) < kSingularDeterminant) return std::nullopt;
    const glm::mat4 toLocal = glm::inverse(toWorld);
    // The local direction keeps the world length per unit of t, so t stays a world distance.
    const Vector3 origin = Vector3(toLocal * glm::vec4(ray.origin, 1.0f));
    const Vector3 direction = Vector3(toLocal * glm::vec4(ray.direction, 0.0f));
    const Vector3 low = box.center - glm::abs(box.size) * 0.5f;
    const Vector3 high = box.center + glm::abs(box.size) * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < kParallel) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float toLow = (low[axis] - origin[axis]) / direction[axis];
        float toHigh = (high[axis] - origin[axis]) / direction[axis];
        if (toLow > toHigh) std::swap(toLow, toHigh);
        enter = std::max(enter, toLow);
        leave = std::min(leave, toHigh);
        if (enter > leave) return std::nullopt;
    }
    if (enter < 0.0f) return std::nullopt;
    return enter;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, int layer, float maxDistance) {
    const auto hits = RaycastAll(ray, layer, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, int layer, float maxDistance) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(ray.direction);
    if (length <= 0.0f) return hits;
    const Ray unit{ray.origin, ray.direction / length};
    for (BoxCollider* box : BoxCollider::All()) {
        if (!box->isActiveAndEnabled()) continue;
        if (layer != kAllLayers && box->gameObject()->layer != layer) continue;
        const auto distance = EntryDistance(unit, *box);
        if (!distance || *distance > maxDistance) continue;
        hits.push_back({unit.origin + unit.direction * *distance, *distance, box, box->transform()});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}
