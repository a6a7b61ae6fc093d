#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Math.h"

// The shapes world templates are built from.
enum class Primitive { Cube, Cylinder, Sphere, Capsule, Plane, Cone };

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
};

// Low-poly, flat-shaded geometry for each primitive: a plain triangle list in which every
// face has its own vertices and normal. Each triangle (a, b, c) has cross(b - a, c - a)
// pointing outwards, which in our left-handed world is clockwise seen from outside. Every
// shape fits the box from -0.5 to 0.5 on each axis, centred on its object, so a template's
// scale is the shape's size; the exceptions are the capsule (1 wide, 2 tall, like a person
// at half scale) and the plane (1 by 1 in x and z, lying at y = 0 and facing up).
class PrimitiveMesh {
public:
    // How finely a round shape is cut. A shape a few pixels across looks the same with far
    // fewer faces, and every face costs vertex work (all of it on the CPU in software GL);
    // a crowd of customers is mostly such shapes. Cubes and planes have one cut.
    enum class Detail { Full, Small, Tiny };
    static constexpr int kDetails = 3;

    static std::vector<MeshVertex> Build(Primitive primitive, Detail detail = Detail::Full);
    // The detail for a shape whose largest side covers `pixels` on screen.
    static Detail DetailFor(float pixels);
    // The largest side of the shape at scale 1.
    static float UnitSize(Primitive primitive);
    // "cube", "cylinder", "sphere", "capsule", "plane", "cone"; nothing for other names.
    static std::optional<Primitive> FromName(std::string_view name);
    static constexpr int kCount = 6;
};
