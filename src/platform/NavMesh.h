#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/NavMeshGeometry.h"
#include "platform/NavMeshSettings.h"
#include "platform/NavigationPath.h"

class dtNavMesh;
class dtNavMeshQuery;

// A navigation mesh over walkable floor with obstacles cut out, and synchronous path queries
// on it. It knows nothing of the scene: PathFinder gathers the geometry and queues requests.
class NavMesh {
public:
    NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    // Replaces the mesh with one built from `geometry`. False, leaving the mesh empty, when
    // nothing walkable remains (no floor, or every bit of it cut or too narrow).
    bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
    int polygonCount() const { return _polygonCount; }

    // The corners from `start` to `end`. Start and end are snapped onto the mesh within the
    // settings' snap tolerance. When the mesh does not join them the result is not `found`:
    // for an end on a part of the mesh the start cannot reach, it walks on the mesh as close
    // to the end as it gets and then straight to the end; with no mesh, or a start or end
    // beyond the tolerance, it is the straight segment from start to end.
    NavigationPath FindPath(const Vector3& start, const Vector3& end);

private:
    // The height of the floor under `point` nearest to its own height, if floor is there.
    std::optional<float> FloorHeightAt(const Vector3& point) const;
    static NavigationPath StraightSegment(const Vector3& start, const Vector3& end);

    NavMeshSettings _settings;
    // Kept to put corners back on the exact floor height, which the voxels round up.
    std::vector<Vector3> _floorTriangles;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> _mesh;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query;
    int _polygonCount = 0;
};
