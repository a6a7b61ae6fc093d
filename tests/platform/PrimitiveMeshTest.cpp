/*
 * Checks the triangle lists built for the primitive shapes: that they are closed, face outwards,
 * fit their box and get coarser with the detail level. One table of shapes drives the geometry
 * checks, so a new shape needs a row there with its half extents and whether it encloses a volume.
 * Closedness is judged by counting directed edges between corners snapped to a grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/PrimitiveMesh.h"

namespace {

using Point = std::tuple<long, long, long>;

// Neighbouring triangles may compute the same corner with slightly different rounding. Snapping to
// steps of 0.0001 makes them equal as map keys: 0.5 and 0.499999 both become 5000.
Point Key(const Vector3& position) {
    constexpr float kGrid = 1e4f;
    return {std::lround(position.x * kGrid), std::lround(position.y * kGrid),
            std::lround(position.z * kGrid)};
}

// The half extents are measured from the origin, around which each shape is centred. A shape that
// is not closed has border edges and skips the edge check.
struct Shape {
    Primitive primitive;
    const char* name;
    Vector3 halfExtent;
    bool closed;
};

const Shape kShapes[] = {
    {Primitive::Cube, "cube", Vector3(0.5f), true},
    {Primitive::Cylinder, "cylinder", Vector3(0.5f), true},
    {Primitive::Sphere, "sphere", Vector3(0.5f), true},
    {Primitive::Capsule, "capsule", Vector3(0.5f, 1.0f, 0.5f), true},
    {Primitive::Cone, "cone", Vector3(0.5f), true},
    {Primitive::Plane, "plane", Vector3(0.5f, 0.0f, 0.5f), false},
};

using Detail = PrimitiveMesh::Detail;
constexpr Detail kDetails[] = {Detail::Full, Detail::Small, Detail::Tiny};

TEST(PrimitiveMeshTest, EveryShapeIsClosedFacesOutwardsAndFitsItsBoxAtEveryDetail) {
    for (const Shape& shape : kShapes) {
        for (const Detail detail : kDetails) {
            SCOPED_TRACE(std::string(shape.name) + " at detail " + std::to_string(static_cast<int>(detail)));
            EXPECT_EQ(PrimitiveMesh::FromName(shape.name), shape.primitive);
            const auto vertices = PrimitiveMesh::Build(shape.primitive, detail);
            ASSERT_FALSE(vertices.empty());
            ASSERT_EQ(vertices.size() % 3, 0u);
            // Each directed edge once; a closed surface has every edge also the other way round.
            std::map<std::pair<Point, Point>, int> edges;
            for (size_t i = 0; i < vertices.size(); i += 3) {
                const Vector3 a = vertices[i].position;
                const Vector3 b = vertices[i + 1].position;
                const Vector3 c = vertices[i + 2].position;
                const Vector3 normal = vertices[i].normal;
                // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) this gives +Z, so corners run
                // counter-clockwise seen from outside. A triangle without area gives NaN here and
                // fails the comparison below as well.
                const Vector3 winding = glm::normalize(glm::cross(b - a, c - a));
                EXPECT_GT(glm::dot(winding, normal), 0.999f);
                // Every shape is convex around its centre, the plane faces up.
                const Vector3 centroid = (a + b + c) / 3.0f;
                // The centroid serves as the outward direction because the centre is at the
                // origin: on a convex shape, a face pointing inwards gives a negative product.
                const Vector3 outwards = shape.closed ? centroid : Vector3(0.0f, 1.0f, 0.0f);
                EXPECT_GT(glm::dot(normal, outwards), 0.0f);
                for (const Vector3& corner : {a, b, c}) {
                    EXPECT_LE(std::abs(corner.x), shape.halfExtent.x + 1e-5f);
                    EXPECT_LE(std::abs(corner.y), shape.halfExtent.y + 1e-5f);
                    EXPECT_LE(std::abs(corner.z), shape.halfExtent.z + 1e-5f);
                }
                // Two neighbours with the same winding run along their shared edge in opposite
                // directions. A flipped triangle repeats a direction and makes a count of 2; a
                // hole leaves an edge with no reverse.
                ++edges[{Key(a), Key(b)}];
                ++edges[{Key(b), Key(c)}];
                ++edges[{Key(c), Key(a)}];
            }
            if (!shape.closed) continue;
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1);
                const auto reverse = edges.find({edge.second, edge.first});
                EXPECT_TRUE(reverse != edges.end() && reverse->second == 1);
            }
        }
    }
    EXPECT_FALSE(PrimitiveMesh::FromName("teapot"));
}

// Sizes are vertex counts, three for each triangle. Flat-sided shapes gain nothing from more
// faces, so the cube and the plane keep their count.
TEST(PrimitiveMeshTest, SmallerOnScreenRoundShapesHaveFewerFaces) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const size_t full = PrimitiveMesh::Build(shape.primitive, Detail::Full).size();
        const size_t small = PrimitiveMesh::Build(shape.primitive, Detail::Small).size();
        const size_t tiny = PrimitiveMesh::Build(shape.primitive, Detail::Tiny).size();
        const bool round = shape.primitive != Primitive::Cube && shape.primitive != Primitive::Plane;
        if (round) {
            EXPECT_GT(full, small);
            EXPECT_GT(small, tiny);
        } else {
            EXPECT_EQ(full, tiny);
        }
    }
    struct Case {
        float pixels;
        Detail detail;
    };
    // Each limit belongs to the finer level: 9.9 pixels is still Tiny, 10 is Small, and 40 is
    // already Full.
    for (const Case& item :
         {Case{0.0f, Detail::Tiny}, Case{9.9f, Detail::Tiny}, Case{10.0f, Detail::Small},
          Case{39.9f, Detail::Small}, Case{40.0f, Detail::Full}, Case{2000.0f, Detail::Full}}) {
        SCOPED_TRACE(item.pixels);
        EXPECT_EQ(PrimitiveMesh::DetailFor(item.pixels), item.detail);
    }
    EXPECT_EQ(PrimitiveMesh::UnitSize(Primitive::Capsule), 2.0f) << "a capsule is twice as tall as wide";
    EXPECT_EQ(PrimitiveMesh::UnitSize(Primitive::Sphere), 1.0f);
}

} // namespace
