/*
 * Contributes a box's top face to the walkable floor, worked out in the object's space and only
 * then moved to world space, so a tilted object gives a sloping floor.
 */
#include "platform/NavMeshFloor.h"

#include "platform/FieldReader.h"
#include "platform/NavMeshGeometry.h"
#include "platform/Transform.h"

void NavMeshFloor::Deserialize(FieldReader& fields) {
    fields.Read("center", center);
    fields.Read("size", size);
}

void NavMeshFloor::AppendTo(NavMeshGeometry& geometry) const {
    const Vector3 half = size * 0.5f;
    const float top = center.y + half.y;
    const Transform& frame = *transform();
    const Vector3 corners[4] = {
        frame.TransformPoint(Vector3(center.x - half.x, top, center.z - half.z)),
        frame.TransformPoint(Vector3(center.x - half.x, top, center.z + half.z)),
        frame.TransformPoint(Vector3(center.x + half.x, top, center.z + half.z)),
        frame.TransformPoint(Vector3(center.x + half.x, top, center.z - half.z)),
    };
    // The corners run around the rim, so both triangles share the diagonal from 0 to 2.
    geometry.floorTriangles.insert(geometry.floorTriangles.end(),
                                   {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}
