#include "platform/PrimitiveMesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

// Few facets on purpose: the flat-shaded look is the style of the game, and every
// primitive is drawn thousands of times.
struct Cuts {
    int roundSegments;
    int sphereSegments;
    int sphereBands;
    int capsuleSegments;
    int capsuleBandsPerHalf;
};
constexpr Cuts kCuts[PrimitiveMesh::kDetails] = {
    {16, 12, 8, 12, 3}, // Full
    {10, 8, 6, 8, 2},   // Small
    {6, 6, 4, 6, 1},    // Tiny
};
// Below these sizes on screen, in pixels, a shape is drawn with the next coarser cut.
constexpr float kSmallBelowPixels = 40.0f;
constexpr float kTinyBelowPixels = 10.0f;
constexpr float kHalf = 0.5f;
constexpr float kCapsuleHeight = 2.0f;
// Twice the area of a triangle below which it is a sliver at a pole and is left out.
constexpr float kDegenerateArea = 1e-9f;

// A point of the outline that is spun around the y axis: distance from the axis and height.
struct ProfilePoint {
    float radius;
    float height;
};

class MeshWriter {
public:
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < kDegenerateArea) return;
        const Vector3 normal = glm::normalize(cross);
        _vertices.push_back({a, normal});
        _vertices.push_back({b, normal});
        _vertices.push_back({c, normal});
    }
    // A flat face around `centre` spanned by the half-axes u and v, facing cross(u, v).
    void Face(const Vector3& centre, const Vector3& u, const Vector3& v) {
        const Vector3 p0 = centre - u - v;
        const Vector3 p1 = centre + u - v;
        const Vector3 p2 = centre + u + v;
        const Vector3 p3 = centre - u + v;
        Triangle(p0, p1, p2);
        Triangle(p0, p2, p3);
    }
    // The outline spun around the y axis, bottom to top, with optional flat caps where the
    // outline does not close on the axis.
    void Revolve(const std::vector<ProfilePoint>& profile, int segments, bool bottomCap, bool topCap) {
        std::vector<std::vector<Vector3>> rings;
        for (const auto& point : profile) {
            std::vector<Vector3> ring;
            for (int j = 0; j <= segments; ++j) {
                // The last point repeats the first exactly so that the seam closes.
                const float angle = glm::two_pi<float>() * static_cast<float>(j % segments) / segments;
                ring.emplace_back(point.radius * std::cos(angle), point.height,
                                  point.radius * std::sin(angle));
            }
            rings.push_back(std::move(ring));
        }
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            for (int j = 0; j < segments; ++j) {
                const Vector3& lower0 = rings[i][j];
                const Vector3& lower1 = rings[i][j + 1];
                const Vector3& upper0 = rings[i + 1][j];
                const Vector3& upper1 = rings[i + 1][j + 1];
                Triangle(lower0, upper0, upper1);
                Triangle(lower0, upper1, lower1);
            }
        }
        if (bottomCap) Cap(rings.front(), profile.front().height, segments, false);
        if (topCap) Cap(rings.back(), profile.back().height, segments, true);
    }
    std::vector<MeshVertex> Take() { return std::move(_vertices); }

private:
    void Cap(const std::vector<Vector3>& ring, float height, int segments, bool facingUp) {
        const Vector3 centre(0.0f, height, 0.0f);
        for (int j = 0; j < segments; ++j) {
            if (facingUp) {
                Triangle(centre, ring[j + 1], ring[j]);
            } else {
                Triangle(centre, ring[j], ring[j + 1]);
            }
        }
    }

    std::vector<MeshVertex> _vertices;
};

std::vector<ProfilePoint> SphereProfile(float radius, int bands, float fromLatitude, float toLatitude,
                                        float centreHeight) {
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= bands; ++k) {
        const float latitude = fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(k) / bands;
        // Exactly zero at the poles, so the top and bottom fans close without slivers.
        const bool pole = std::abs(std::abs(latitude) - glm::half_pi<float>()) < 1e-6f;
        profile.push_back(
            {pole ? 0.0f : radius * std::cos(latitude), centreHeight + radius * std::sin(latitude)});
    }
    return profile;
}

} // namespace

std::vector<MeshVertex> PrimitiveMesh::Build(Primitive primitive, Detail detail) {
    const Cuts& cuts = kCuts[static_cast<int>(detail)];
    MeshWriter writer;
    const Vector3 x(kHalf, 0.0f, 0.0f);
    const Vector3 y(0.0f, kHalf, 0.0f);
    const Vector3 z(0.0f, 0.0f, kHalf);
    switch (primitive) {
    case Primitive::Cube:
        writer.Face(x, y, z);
        writer.Face(-x, z, y);
        writer.Face(y, z, x);
        writer.Face(-y, x, z);
        writer.Face(z, x, y);
        writer.Face(-z, y, x);
        break;
    case Primitive::Plane:
        writer.Face(Vector3(0.0f), z, x);
        break;
    case Primitive::Cylinder:
        writer.Revolve({{kHalf, -kHalf}, {kHalf, kHalf}}, cuts.roundSegments, true, true);
        break;
    case Primitive::Cone:
        writer.Revolve({{kHalf, -kHalf}, {0.0f, kHalf}}, cuts.roundSegments, true, false);
        break;
    case Primitive::Sphere:
        writer.Revolve(
            SphereProfile(kHalf, cuts.sphereBands, -glm::half_pi<float>(), glm::half_pi<float>(), 0.0f),
            cuts.sphereSegments, false, false);
        break;
    case Primitive::Capsule: {
        auto profile = SphereProfile(kHalf, cuts.capsuleBandsPerHalf, -glm::half_pi<float>(), 0.0f, -kHalf);
        const auto top = SphereProfile(kHalf, cuts.capsuleBandsPerHalf, 0.0f, glm::half_pi<float>(), kHalf);
        profile.insert(profile.end(), top.begin(), top.end());
        writer.Revolve(profile, cuts.capsuleSegments, false, false);
        break;
    }
    }
    return writer.Take();
}

PrimitiveMesh::Detail PrimitiveMesh::DetailFor(float pixels) {
    if (pixels < kTinyBelowPixels) return Detail::Tiny;
    if (pixels < kSmallBelowPixels) return Detail::Small;
    return Detail::Full;
}

float PrimitiveMesh::UnitSize(Primitive primitive) {
    return primitive == Primitive::Capsule ? kCapsuleHeight : 1.0f;
}

std::optional<Primitive> PrimitiveMesh::FromName(std::string_view name) {
    if (name == "cube") return Primitive::Cube;
    if (name == "cylinder") return Primitive::Cylinder;
    if (name == "sphere") return Primitive::Sphere;
    if (name == "capsule") return Primitive::Capsule;
    if (name == "plane") return Primitive::Plane;
    if (name == "cone") return Primitive::Cone;
    return std::nullopt;
}
