#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

struct NavMeshGeometry;

// A box that walkers go around: its footprint, and the floor up to a body's height below
// it, is cut out of the navigation mesh at the next scan. It moves, turns and scales with
// its object; any turn works, the cut is the outline of the box seen from above.
//
// Template fields:
//   "center": the box's centre in the object's own space (default [0, 0, 0])
//   "size":   the box's edge lengths in the object's own space (default [1, 1, 1])
class NavMeshObstacle : public Component {
public:
    NavMeshObstacle() { SkipFrames(); }

    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void Deserialize(FieldReader& fields) override;
    // Adds the box's cut-out, in world space.
    void AppendTo(NavMeshGeometry& geometry) const;
};
