#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

struct NavMeshGeometry;

// Floor that walkers may use: the top face of a box that moves, turns and scales with its
// object. The path finder reads it when it scans.
//
// Template fields:
//   "center": the box's centre in the object's own space (default [0, 0, 0])
//   "size":   the box's edge lengths in the object's own space (default [1, 1, 1])
class NavMeshFloor : public Component {
public:
    NavMeshFloor() { SkipFrames(); }

    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void Deserialize(FieldReader& fields) override;
    // Adds the top face, in world space, as two triangles.
    void AppendTo(NavMeshGeometry& geometry) const;
};
