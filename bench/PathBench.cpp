/*
 * Times path finding over a market floor, rebuilding the navigation mesh, and whole engine frames
 * with many objects walking. The two query benchmarks build the mesh once before their timed loop,
 * while the rebuild benchmark times the build itself, all three from the same geometry. The
 * walking benchmark uses no mesh: its movers follow a fixed list of points inside an engine scene.
 * Inputs are computed from constants and a fixed seed, so each run measures the same work.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/NavMesh.h"
#include "platform/WaypointMover.h"

namespace {

// A market-sized floor: 60 x 40 m with 30 shelves and counters in six columns of five.
constexpr float kMarketWidth = 60.0f;
constexpr float kMarketDepth = 40.0f;
constexpr int kObstacleColumns = 6;
constexpr int kObstacleRows = 5;
constexpr float kObstacleWidth = 4.0f;
constexpr float kObstacleDepth = 1.5f;
constexpr float kObstacleHeight = 2.0f;
constexpr float kFrameTime = 1.0f / 60.0f;
// Movers walk a zigzag of closely spaced points, as customers and cars do on their curves.
constexpr int kPathPoints = 40;
constexpr float kPathPointSpacing = 0.5f;
constexpr float kWalkingSpeed = 1.5f;

// The floor is centred on the origin as two triangles sharing a diagonal, and each obstacle sits
// in the middle of its grid cell. Column 0 gives cx = -30 + 60 * 0.5 / 6 = -25, so that obstacle
// spans x from -27 to -23 and leaves 6 m to the next one.
NavMeshGeometry MarketGeometry() {
    NavMeshGeometry geometry;
    const float x = kMarketWidth * 0.5f;
    const float z = kMarketDepth * 0.5f;
    geometry.floorTriangles = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, z}, {x, 0, -z}};
    for (int column = 0; column < kObstacleColumns; ++column) {
        for (int row = 0; row < kObstacleRows; ++row) {
            const float cx = -x + kMarketWidth * (float(column) + 0.5f) / kObstacleColumns;
            const float cz = -z + kMarketDepth * (float(row) + 0.5f) / kObstacleRows;
            const float hx = kObstacleWidth * 0.5f;
            const float hz = kObstacleDepth * 0.5f;
            geometry.cutouts.push_back(NavMeshCutout{
                {{cx - hx, cz - hz}, {cx + hx, cz - hz}, {cx + hx, cz + hz}, {cx - hx, cz + hz}},
                0.0f,
                kObstacleHeight});
        }
    }
    return geometry;
}

// Deterministic points in the aisles between the rows of obstacles, far apart.
std::vector<Vector3> QueryEnds() {
    std::vector<Vector3> ends;
    std::uint32_t state = 12345;
    auto next = [&state] {
        // The low bits of a generator modulo a power of two repeat quickly, so they are dropped.
        // The 24 bits kept fit a float exactly and the result stays below 1, which keeps the aisle
        // index at 4 or less.
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 256; ++i) {
        const int aisle = int(next() * kObstacleRows);
        const float z = -kMarketDepth * 0.5f + kMarketDepth * float(aisle) / kObstacleRows;
        // Aisle 1 gives z = -20 + 8 + 0.5 = -11.5, clear of the obstacle rows centred on -16 and
        // -8. The narrowed width keeps x at least 1 m inside the floor's edges.
        ends.emplace_back((next() - 0.5f) * (kMarketWidth - 2.0f), 0.0f, z + 0.5f);
    }
    return ends;
}

void PathQuery(benchmark::State& state) {
    NavMesh mesh;
    mesh.Build(MarketGeometry(), NavMeshSettings{});
    const std::vector<Vector3> ends = QueryEnds();
    size_t index = 0;
    size_t corners = 0;
    size_t queries = 0;
    for (auto _ : state) {
        const Vector3& start = ends[index % ends.size()];
        // The two indices differ by 6 * index + 3, which is odd, so with 256 points a query never
        // pairs a point with itself.
        const Vector3& end = ends[(index * 7 + 3) % ends.size()];
        NavigationPath path = mesh.FindPath(start, end);
        corners += path.corners.size();
        ++queries;
        benchmark::DoNotOptimize(path);
        ++index;
    }
    state.counters["polygons"] = mesh.polygonCount();
    state.counters["corners"] = double(corners) / double(queries);
}
BENCHMARK(PathQuery);

// The longest walk: corner to corner, weaving between every row.
void PathQueryAcrossTheMarket(benchmark::State& state) {
    NavMesh mesh;
    mesh.Build(MarketGeometry(), NavMeshSettings{});
    const Vector3 start(-kMarketWidth * 0.5f + 1.0f, 0.0f, -kMarketDepth * 0.5f + 1.0f);
    const Vector3 end(kMarketWidth * 0.5f - 1.0f, 0.0f, kMarketDepth * 0.5f - 1.0f);
    size_t corners = 0;
    for (auto _ : state) {
        NavigationPath path = mesh.FindPath(start, end);
        corners = path.corners.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["corners"] = double(corners);
}
BENCHMARK(PathQueryAcrossTheMarket);

void Rescan(benchmark::State& state) {
    // Made outside the loop so that only the build is timed, over and over on one mesh.
    const NavMeshGeometry geometry = MarketGeometry();
    NavMesh mesh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.Build(geometry, NavMeshSettings{}));
    }
}
BENCHMARK(Rescan)->Unit(benchmark::kMillisecond);

void MoversFrame(benchmark::State& state) {
    EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "aisles-path-bench";
    Engine engine(options);
    std::vector<Transform*> points;
    for (int i = 0; i < kPathPoints; ++i) {
        Transform* point = &engine.scene().CreateObject("point")->transform();
        point->SetPosition(Vector3(float(i) * kPathPointSpacing, 0.0f, (i % 2) * kPathPointSpacing));
        points.push_back(point);
    }
    const int count = static_cast<int>(state.range(0));
    // Each function hands itself to its mover through a raw pointer, so it lives on the heap,
    // where growth of this vector cannot move it, and must stay alive while frames run.
    std::vector<std::unique_ptr<std::function<void()>>> restarts;
    for (int i = 0; i < count; ++i) {
        GameObject* walker = engine.scene().CreateObject("Customer");
        auto* mover = walker->AddComponent<WaypointMover>();
        mover->speed = kWalkingSpeed;
        // The walker's own transform comes first, followed by the shared points.
        std::vector<Transform*> path = {&walker->transform()};
        path.insert(path.end(), points.begin(), points.end());
        auto restart = std::make_unique<std::function<void()>>();
        *restart = [mover, path, again = restart.get()] {
            mover->FollowNodes(path);
            mover->OnPathEnd(*again);
        };
        (*restart)();
        // Spread them along the path so that they do not all turn at the same frame.
        for (int step = 0; step < i % kPathPoints; ++step)
            mover->Update(kPathPointSpacing / kWalkingSpeed);
        restarts.push_back(std::move(restart));
    }
    for (auto _ : state) {
        engine.Frame(kFrameTime);
    }
    // Makes the reported rate walkers advanced per second, comparable across the three counts.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(MoversFrame)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
