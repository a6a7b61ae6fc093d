/*
 * Reduces a box to the cutout that the mesh builder removes from the floor. AppendTo moves all
 * eight corners to world space, takes the height range from them and wraps their ground positions
 * in a convex hull.
 */
#include "platform/NavMeshObstacle.h"

#include <algorithm>

#include "platform/FieldReader.h"
#include "platform/NavMeshGeometry.h"
#include "platform/Transform.h"

namespace {

// Positive when origin, a, b turn left, zero when they are in line: (0,0), (1,0), (1,1) gives 1.
float Cross(const Vector2& origin, const Vector2& a, const Vector2& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// The convex outline of the points (monotone chain), counter-clockwise.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> hull(points.size() * 2);
    size_t count = 0;
    for (const auto& point : points) {
        // Popping on zero also drops duplicates; an upright box puts its eight corners on four
        // ground points.
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0.0f)
            --count;
        hull[count++] = point;
    }
    // Stops the second pass from popping the first chain's last point. That pass starts one before
    // the end, so `points` must not be empty.
    const size_t lowerCount = count + 1;
    for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
        while (count >= lowerCount && Cross(hull[count - 2], hull[count - 1], *it) <= 0.0f)
            --count;
        hull[count++] = *it;
    }
    // The chain ends where it began.
    hull.resize(count > 1 ? count - 1 : count);
    return hull;
}

} // namespace

void NavMeshObstacle::Deserialize(FieldReader& fields) {
    fields.Read("center", center);
    fields.Read("size", size);
}

void NavMeshObstacle::AppendTo(NavMeshGeometry& geometry) const {
    const Vector3 half = size * 0.5f;
    const Transform& frame = *transform();
    std::vector<Vector2> footprint;
    NavMeshCutout cutout;
    bool first = true;
    for (const float x : {-half.x, half.x}) {
        for (const float y : {-half.y, half.y}) {
            for (const float z : {-half.z, half.z}) {
                const Vector3 corner = frame.TransformPoint(center + Vector3(x, y, z));
                footprint.emplace_back(corner.x, corner.z);
                cutout.bottom = first ? corner.y : std::min(cutout.bottom, corner.y);
                cutout.top = first ? corner.y : std::max(cutout.top, corner.y);
                first = false;
            }
        }
    }
    cutout.outline = ConvexHull(std::move(footprint));
    geometry.cutouts.push_back(std::move(cutout));
}
