/*
 * Turns floor triangles and cutouts into a Detour mesh and answers path queries on it. Build
 * voxelises the floor with Recast, removes obstacles and a margin for the walker's radius, and
 * traces what is left into polygons. FindPath snaps both ends to those polygons, finds a corridor
 * between them and pulls it tight into corners. Build also leaves the settings and the original
 * triangles behind for FindPath, which takes its snap tolerance and exact floor heights from them.
 * Until a Build has succeeded, each path is a straight segment that is not `found`.
 */
#include "platform/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/Log.h"

namespace {

// Every walkable polygon carries this flag; the query accepts only flagged polygons.
constexpr unsigned short kWalkableFlag = 1;
// Six is also the most that Detour accepts per polygon, so a larger value would make
// dtCreateNavMeshData fail.
constexpr int kVerticesPerPolygon = 6;
// Long straight polygon edges are split so that corners stay close to the real outline.
constexpr float kMaxEdgeLength = 12.0f;
// How far (in cells) a simplified outline may stray from the voxel outline.
constexpr float kMaxSimplificationError = 1.3f;
// Islands smaller than this many cells are dropped; regions smaller than the second are merged.
constexpr int kMinRegionCells = 8;
// At 0.2 m cells, 400 cells are 16 square metres and the 8 above are 0.32.
constexpr int kMergeRegionCells = 400;
// Scaled in Build by the cell sizes: with the defaults, heights are sampled every 1.2 m and may be
// off by 0.1 m.
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// A market has a few hundred polygons; these bound the search and its results generously.
constexpr int kMaxSearchNodes = 2048;
// A longer corridor is cut off at its far end, so its last polygon is not the goal and the path is
// not `found`.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
// A grid larger than this is coarsened rather than built: a floor kilometres wide in a
// template would otherwise take gigabytes.
constexpr double kMaxGridCells = 4.0e6;
// Corners closer than this are one corner.
constexpr float kSamePointDistance = 1e-3f;
// Serves FloorHeightAt twice: as the weight by which a point may lie outside a triangle, so that
// rounding opens no gap along shared edges, and as the smallest doubled ground area a triangle
// needs to count.
constexpr float kInsideTriangleSlack = 1e-4f;

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads positions as packed floats");

// Holds a Recast object with its own free function, so that every early return in Build releases
// what was allocated before it.
template <class T>
using RecastPointer = std::unique_ptr<T, void (*)(T*)>;

} // namespace

// A unique_ptr whose deleter is a function pointer cannot be default-constructed, so both deleters
// are given here.
NavMesh::NavMesh() : _mesh(nullptr, dtFreeNavMesh), _query(nullptr, dtFreeNavMeshQuery) {}

// Members are destroyed in reverse order of declaration, so `_query` goes before the `_mesh` it
// points into.
NavMesh::~NavMesh() = default;

// The old mesh is dropped first and the new one is stored only after the last step succeeds, so
// every false return leaves FindPath on its straight-segment fallback. `_settings` and
// `_floorTriangles` are replaced even then.
bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    _query.reset();
    _mesh.reset();
    _polygonCount = 0;
    _settings = settings;
    // Integer division drops an incomplete last triangle: 7 points give 2 triangles, and 6 points
    // are copied.
    const int triangleCount = static_cast<int>(geometry.floorTriangles.size() / 3);
    _floorTriangles.assign(geometry.floorTriangles.begin(),
                           geometry.floorTriangles.begin() + triangleCount * 3);
    // Must come before front(), which is undefined on an empty vector.
    if (triangleCount == 0) return false;

    const float* vertices = &_floorTriangles.front().x;
    float boundsMin[3];
    float boundsMax[3];
    rcCalcBounds(vertices, triangleCount * 3, boundsMin, boundsMax);
    // Room above the highest floor and below the lowest for the head-room tests.
    boundsMin[1] -= settings.agentHeight;
    boundsMax[1] += settings.agentHeight;

    float cellSize = settings.cellSize;
    int width = 0;
    int height = 0;
    rcCalcGridSize(boundsMin, boundsMax, cellSize, &width, &height);
    // Multiplied as double because a huge floor would overflow int: 50000 x 50000 is 2.5e9.
    const double cells = static_cast<double>(width) * height;
    if (cells > kMaxGridCells) {
        // The cell count falls with the square of the cell size, hence the root. A grid of 8000 x
        // 2000 is 4 times the limit, so 0.2 m cells become 0.4 m and the grid 4000 x 1000.
        cellSize *= static_cast<float>(std::sqrt(cells / kMaxGridCells));
        rcCalcGridSize(boundsMin, boundsMax, cellSize, &width, &height);
        Log::Warning("NavMesh: the floor is too large for cells of ", settings.cellSize, " m; using ",
                     cellSize, " m");
    }
    const float cellHeight = settings.cellHeight;
    // Recast wants whole cells, rounded to the cautious side: head room and radius up, climb down.
    // The defaults give 18, 4 and 2 cells, so the margin is 0.4 m rather than 0.3. The radius has
    // to use the cell size as coarsened above.
    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(settings.maxClimb / cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cellSize));

    rcContext context(false);
    RecastPointer<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, width, height, boundsMin, boundsMax, cellSize, cellHeight)) {
        Log::Warning("NavMesh: out of memory for a ", width, " x ", height, " grid");
        return false;
    }
    // Floors are walkable by declaration, so their areas are set rather than derived from slope.
    const std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&context, vertices, areas.data(), triangleCount, *solid, walkableClimb))
        return false;
    // This filter can make spans walkable again, so it runs before the two that clear them.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    RecastPointer<rcCompactHeightfield> compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact)) {
        return false;
    }
    // The compact field replaces the solid one from here on, so its memory is released before the
    // later stages allocate theirs.
    solid.reset();
    // Cut before eroding, so that walkers keep their radius from obstacles as from edges.
    for (const auto& cutout : geometry.cutouts) {
        // A box without width has an outline of two points, which encloses nothing.
        if (cutout.outline.size() < 3) continue;
        std::vector<float> outline;
        outline.reserve(cutout.outline.size() * 3);
        for (const auto& point : cutout.outline) {
            // An outline point's y is world z. The height here is only filler, since the range to
            // cut is passed separately: a box from 1.0 to 2.0 m cuts floor between -0.8 and 2.0
            // for a walker of 1.8 m.
            outline.insert(outline.end(), {point.x, cutout.bottom, point.y});
        }
        // Floor up to a body's height below the obstacle has no head room left.
        rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(cutout.outline.size()),
                             cutout.bottom - settings.agentHeight, cutout.top, RC_NULL_AREA, *compact);
    }
    // The regions are grown from the distance field, which must in turn measure the eroded area,
    // so these three keep this order. The border is 0 because the mesh is a single tile.
    if (!rcErodeWalkableArea(&context, walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, kMinRegionCells, kMergeRegionCells)) {
        return false;
    }

    RecastPointer<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    RecastPointer<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    RecastPointer<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // In cells, as Recast expects: 60 at 0.2 m, 30 at 0.4 m.
    const int maxEdgeCells = static_cast<int>(kMaxEdgeLength / cellSize);
    if (!contours || !polygons || !detail ||
        !rcBuildContours(&context, *compact, kMaxSimplificationError, maxEdgeCells, *contours) ||
        !rcBuildPolyMesh(&context, *contours, kVerticesPerPolygon, *polygons) ||
        !rcBuildPolyMeshDetail(&context, *polygons, *compact, kDetailSampleCells * cellSize,
                               kDetailMaxErrorCells * cellHeight, *detail)) {
        return false;
    }
    // The steps above can succeed with no polygons at all, so the count is tested.
    if (polygons->npolys == 0) {
        Log::Warning("NavMesh: no walkable floor is left after cutting the obstacles");
        return false;
    }
    // Recast leaves the flags to its caller. FindPath's filter accepts only polygons with this
    // bit, so without the loop no start or end would ever snap.
    for (int i = 0; i < polygons->npolys; ++i) {
        if (polygons->areas[i] == RC_WALKABLE_AREA) polygons->flags[i] = kWalkableFlag;
    }

    dtNavMeshCreateParams parameters{};
    parameters.verts = polygons->verts;
    parameters.vertCount = polygons->nverts;
    parameters.polys = polygons->polys;
    parameters.polyAreas = polygons->areas;
    parameters.polyFlags = polygons->flags;
    parameters.polyCount = polygons->npolys;
    parameters.nvp = polygons->nvp;
    parameters.detailMeshes = detail->meshes;
    parameters.detailVerts = detail->verts;
    parameters.detailVertsCount = detail->nverts;
    parameters.detailTris = detail->tris;
    parameters.detailTriCount = detail->ntris;
    // Detour takes these three in metres, unlike the cell counts given to Recast.
    parameters.walkableHeight = settings.agentHeight;
    parameters.walkableRadius = settings.agentRadius;
    parameters.walkableClimb = settings.maxClimb;
    rcVcopy(parameters.bmin, polygons->bmin);
    rcVcopy(parameters.bmax, polygons->bmax);
    parameters.cs = cellSize;
    parameters.ch = cellHeight;
    parameters.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&parameters, &data, &dataSize)) {
        Log::Warning("NavMesh: the polygons do not fit a navigation mesh");
        return false;
    }
    decltype(_mesh) mesh(dtAllocNavMesh(), dtFreeNavMesh);
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds; on failure it is still ours
    // to free.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    decltype(_query) query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    // The query keeps the mesh's raw address, which stays valid when the unique_ptr is moved into
    // the member below.
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) return false;

    _mesh = std::move(mesh);
    _query = std::move(query);
    _polygonCount = polygons->npolys;
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    Log::Debug("NavMesh: ", _polygonCount, " polygons from ", triangleCount, " floor triangles and ",
               geometry.cutouts.size(), " obstacles in ", elapsed.count(), " ms");
    return true;
}

NavigationPath NavMesh::StraightSegment(const Vector3& start, const Vector3& end) {
    NavigationPath path;
    path.corners = {start, end};
    return path;
}

// Detour works between the snapped points, while the returned path begins and ends at the
// requested ones. Failures fall back to the straight segment; a partial corridor does not count as
// one and still gives corners.
NavigationPath NavMesh::FindPath(const Vector3& start, const Vector3& end) {
    if (!_query) return StraightSegment(start, end);
    dtQueryFilter filter;
    filter.setIncludeFlags(kWalkableFlag);
    const float tolerance = _settings.snapTolerance;
    const float extents[3] = {tolerance, tolerance, tolerance};

    dtPolyRef startPolygon = 0;
    dtPolyRef endPolygon = 0;
    Vector3 snappedStart{0.0f};
    Vector3 snappedEnd{0.0f};
    // With nothing in range the polygon stays 0, which is what gets tested below. The extents are
    // half sizes, so the default of 2 m searches a box 4 m wide.
    _query->findNearestPoly(&start.x, extents, &filter, &startPolygon, &snappedStart.x);
    _query->findNearestPoly(&end.x, extents, &filter, &endPolygon, &snappedEnd.x);
    if (!startPolygon || !endPolygon) return StraightSegment(start, end);

    dtPolyRef corridor[kMaxPathPolygons];
    int corridorSize = 0;
    const dtStatus status = _query->findPath(startPolygon, endPolygon, &snappedStart.x, &snappedEnd.x,
                                             &filter, corridor, &corridorSize, kMaxPathPolygons);
    if (dtStatusFailed(status) || corridorSize == 0) return StraightSegment(start, end);

    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // On a partial corridor Detour clamps the goal to its last polygon: the nearest reachable point.
    if (dtStatusFailed(_query->findStraightPath(&snappedStart.x, &snappedEnd.x, corridor, corridorSize,
                                                corners, nullptr, nullptr, &cornerCount, kMaxCorners))) {
        return StraightSegment(start, end);
    }

    NavigationPath path;
    // A corridor that stopped short of the goal ends in some other polygon.
    path.found = corridor[corridorSize - 1] == endPolygon;
    path.corners.push_back(start);
    for (int i = 0; i < cornerCount; ++i) {
        Vector3 corner(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        // The height is corrected before the distance test. Otherwise a snapped start 0.1 m above
        // the floor would count as a second corner beside the real start.
        if (auto floor = FloorHeightAt(corner)) corner.y = *floor;
        if (glm::distance(corner, path.corners.back()) > kSamePointDistance) path.corners.push_back(corner);
    }
    // The size test protects the start: when start and end coincide, the end is appended and the
    // path still has two corners.
    if (path.corners.size() > 1 && glm::distance(path.corners.back(), end) <= kSamePointDistance) {
        path.corners.back() = end;
    } else {
        path.corners.push_back(end);
    }
    return path;
}

// Tries every triangle and keeps the height closest to the point's own, so stacked floors stay
// apart: with floors at 0 and 3, a point at 0.1 gets 0. On a tie the earlier triangle wins.
std::optional<float> NavMesh::FloorHeightAt(const Vector3& point) const {
    std::optional<float> best;
    for (size_t i = 0; i + 2 < _floorTriangles.size(); i += 3) {
        const Vector3& a = _floorTriangles[i];
        const Vector3& b = _floorTriangles[i + 1];
        const Vector3& c = _floorTriangles[i + 2];
        // Barycentric weights on the ground plane; an upright triangle has no area there.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < kInsideTriangleSlack) continue;
        // `area` is signed and its sign cancels in the division, so either winding works. For
        // ground corners (0,0), (2,0), (0,2) and the point (0.5,0.5), area is 4 and the weights
        // are 0.5, 0.25 and 0.25.
        const float u = ((b.x - point.x) * (c.z - point.z) - (c.x - point.x) * (b.z - point.z)) / area;
        const float v = ((c.x - point.x) * (a.z - point.z) - (a.x - point.x) * (c.z - point.z)) / area;
        const float w = 1.0f - u - v;
        if (u < -kInsideTriangleSlack || v < -kInsideTriangleSlack || w < -kInsideTriangleSlack) continue;
        const float floor = u * a.y + v * b.y + w * c.y;
        if (!best || std::abs(floor - point.y) < std::abs(*best - point.y)) best = floor;
    }
    return best;
}
