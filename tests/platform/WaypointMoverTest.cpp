/*
 * Moves a scene object along paths of nodes or fixed positions and checks where it stands, which
 * way it faces and which callbacks ran. Each test hands the mover a path, registers callbacks
 * after that call and then advances frames, because movement and callbacks belong to updates.
 * Arrival at a waypoint is compared exactly; tolerances serve angles and a position part-way along
 * a leg.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/WaypointMover.h"

namespace {

constexpr float kPositionTolerance = 1e-3f;
constexpr float kAngleTolerance = 0.5f;

// A walker with a mover at the origin, facing +Z, and loose scene nodes to build paths from.
class WaypointMoverTest : public EngineFixture {
protected:
    WaypointMoverTest() {
        walker = engine->scene().CreateObject("Walker");
        mover = walker->AddComponent<WaypointMover>();
    }
    Transform* Node(const Vector3& position) {
        Transform* node = &engine->scene().CreateObject("point")->transform();
        node->SetPosition(position);
        return node;
    }
    Vector3 Position() const { return walker->transform().position(); }
    // Degrees about +Y from +Z towards +X.
    float Yaw() const {
        const Vector3 forward = walker->transform().forward();
        // With x before z, +Z reads 0, +X reads 90 and -X reads -90 degrees.
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    GameObject* walker = nullptr;
    WaypointMover* mover = nullptr;
};

TEST_F(WaypointMoverTest, CallsBackAtEachWaypointInOrderAndEndsExactlyOnTheLast) {
    const std::vector<Transform*> path = {&walker->transform(), Node({1.3f, 0.0f, 0.7f}),
                                          Node({1.3f, 0.0f, 3.1f}), Node({-2.9f, 0.0f, 3.3f})};
    mover->speed = 2.0f;
    mover->FollowNodes(path);
    std::vector<std::string> calls;
    // Builds a callback that logs its name and, unless the index is negative, checks that the
    // walker stands exactly on that node. The inner lambda copies name and index because they are
    // parameters of note, gone by the time the mover calls it.
    auto note = [&](const std::string& name, int index) {
        return [&, name, index] {
            calls.push_back(name);
            if (index >= 0) {
                EXPECT_EQ(Position(), path[static_cast<size_t>(index)]->position()) << name;
            }
        };
    };
    // Registration order is mixed, so the expected log proves that waypoints fire in path order
    // while 1a and 1b, on the same waypoint, keep the order they were added. The last valid index
    // is 3.
    mover->OnPathEnd(note("end", -1));
    mover->OnWaypoint(3, note("3", 3));
    mover->OnWaypoint(1, note("1a", 1));
    mover->OnWaypoint(0, note("0", 0));
    mover->OnWaypoint(1, note("1b", 1));
    mover->OnWaypoint(4, note("beyond the path", -1));
    EXPECT_TRUE(calls.empty()) << "nothing runs inside Follow";

    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"0"})) << "its own node is reached on the first update";
    Seconds(10.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"0", "1a", "1b", "3", "end"}));
    EXPECT_EQ(Position(), path.back()->position());
    EXPECT_FALSE(mover->moving());
    EXPECT_EQ(mover->nextWaypoint(), mover->waypointCount());
}

// Where a walker on `polyline` is after `distance` metres.
Vector3 PointAlong(const std::vector<Vector3>& polyline, float distance) {
    // Uses up the distance leg by leg; the remainder becomes a fraction of the current leg, and a
    // distance beyond the end gives the last point. The polyline must hold at least one point.
    for (size_t i = 1; i < polyline.size(); ++i) {
        const float length = glm::distance(polyline[i - 1], polyline[i]);
        if (distance <= length) return glm::mix(polyline[i - 1], polyline[i], distance / length);
        distance -= length;
    }
    return polyline.back();
}

TEST_F(WaypointMoverTest, EndsUpInTheSamePlaceAtAnyFrameRate) {
    // A long leg, a tight curve of short steps like a car's corner, and another leg.
    std::vector<Vector3> polyline = {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    // A quarter circle of radius 1 around (4, 0, 1), in chords of about 0.078 metres. At 24 fps
    // and 3 m/s a frame covers 0.125 metres, so one update must pass a waypoint and spend the rest
    // of its step on the next leg, or the walker falls behind.
    for (int i = 1; i <= 20; ++i) {
        const float angle = glm::radians(90.0f) * float(i) / 20.0f;
        polyline.emplace_back(4.0f + std::sin(angle), 0.0f, 1.0f - std::cos(angle));
    }
    polyline.emplace_back(5.0f, 0.0f, 6.0f);
    constexpr float kSpeed = 3.0f;
    for (const int framesPerSecond : {24, 30, 60, 144}) {
        for (const float seconds : {1.5f, 2.5f}) {
            SCOPED_TRACE(std::to_string(framesPerSecond) + " fps, " + std::to_string(seconds) + " s");
            walker->transform().SetPosition(Vector3(0.0f));
            mover->speed = kSpeed;
            mover->FollowPositions(polyline);
            const int frames = static_cast<int>(std::lround(seconds * float(framesPerSecond)));
            for (int i = 0; i < frames; ++i)
                engine->Frame(1.0f / float(framesPerSecond));
            const Vector3 expected = PointAlong(polyline, kSpeed * seconds);
            EXPECT_NEAR(glm::distance(Position(), expected), 0.0f, kPositionTolerance);
        }
    }
}

TEST_F(WaypointMoverTest, ReadsANodeUntilItIsPassedAndOutlivesNodesThatAreDestroyed) {
    Transform* first = Node({2.0f, 0.0f, 0.0f});
    Transform* second = Node({2.0f, 0.0f, 2.0f});
    Transform* third = Node({0.0f, 0.0f, 2.0f});
    mover->speed = 1.0f;
    mover->FollowNodes({&walker->transform(), first, second, third});
    Vector3 reachedFirst(0.0f);
    mover->OnWaypoint(1, [&] {
        reachedFirst = Position();
        // Back to the pool once used: the walker must not turn back for it.
        first->SetPosition(Vector3(100.0f, 0.0f, 100.0f));
    });
    Seconds(0.5);
    // The first node moves while it is still ahead, so the walker has to change course. The third
    // is destroyed long before it is reached, and its pointer must not be used from here on.
    first->SetPosition(Vector3(2.0f, 0.0f, -1.0f));
    engine->scene().Destroy(third->gameObject());
    Seconds(20.0);
    EXPECT_EQ(reachedFirst, Vector3(2.0f, 0.0f, -1.0f)) << "it went where the node had moved";
    EXPECT_EQ(Position(), Vector3(0.0f, 0.0f, 2.0f)) << "a destroyed node counts where it was last seen";
    EXPECT_FALSE(mover->moving());

    // A hole in a path keeps the indices of the nodes after it.
    bool reachedLast = false;
    // The null entry still takes up index 1, so the callback for second belongs on index 2.
    mover->FollowNodes({&walker->transform(), nullptr, second});
    mover->OnWaypoint(2, [&reachedLast] { reachedLast = true; });
    Seconds(5.0);
    EXPECT_TRUE(reachedLast);
    EXPECT_EQ(Position(), second->position());
}

TEST_F(WaypointMoverTest, StopAndClearHaltItWithoutFurtherCallbacks) {
    const std::vector<Vector3> line = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    int calls = 0;
    auto count = [&calls] { ++calls; };

    mover->FollowPositions(line);
    mover->OnWaypoint(2, count);
    mover->OnPathEnd(count);
    Seconds(1.5);
    mover->Stop();
    const Vector3 stopped = Position();
    Seconds(5.0);
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(mover->moving());
    EXPECT_EQ(mover->waypointCount(), 4) << "a stopped path can still be read";
    mover->Clear();
    EXPECT_EQ(mover->waypointCount(), 0);

    // Stopped from its own callback, half-way: it stays at that waypoint.
    mover->FollowPositions(line);
    // This runs inside the mover's own update, so the rest of that frame's step must be dropped as
    // well; any leftover would carry the walker past line[1].
    mover->OnWaypoint(1, [&] { mover->Stop(); });
    mover->OnWaypoint(2, count);
    mover->OnPathEnd(count);
    Seconds(5.0);
    EXPECT_EQ(Position(), line[1]);
    EXPECT_EQ(calls, 0);
}

TEST_F(WaypointMoverTest, ACallbackMayStartTheNextPathEvenAnEmptyOne) {
    // A queue step that lands where it stands restarts every frame, never in a loop.
    int restarts = 0;
    // Replaces the path from inside the callback that reports its end, then registers itself again
    // for the new path.
    std::function<void()> restart = [&] {
        ++restarts;
        mover->FollowNodes({&walker->transform()});
        mover->OnPathEnd(restart);
    };
    mover->FollowNodes({&walker->transform(), Node({1.0f, 0.0f, 0.0f})});
    mover->OnPathEnd(restart);
    Seconds(2.0);
    EXPECT_EQ(Position(), Vector3(1.0f, 0.0f, 0.0f));
    // About one second goes on the 1 metre walk, then each frame restarts once. The lower bound
    // shows that the chain keeps going, the upper one that a path finished at its start does not
    // end repeatedly within one update.
    EXPECT_GT(restarts, 50);
    EXPECT_LE(restarts, 120);

    bool ended = false;
    mover->FollowPositions({});
    mover->OnPathEnd([&ended] { ended = true; });
    Frames(1);
    EXPECT_TRUE(ended) << "an empty path ends instead of leaving the walker waiting";
}

TEST_F(WaypointMoverTest, FacesTheWayItGoesAtOnceOrAtItsTurnSpeed) {
    mover->FollowPositions(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}});
    Frames(1);
    EXPECT_NEAR(Yaw(), 90.0f, kAngleTolerance) << "turned at once to face +X";

    walker->transform().SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    walker->transform().SetPosition(Vector3(0.0f));
    mover->turnSpeed = 90.0f;
    // Half a metre at 1 m/s: it arrives half-way through its turn and finishes standing.
    mover->FollowPositions(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}});
    Seconds(0.25);
    EXPECT_NEAR(Yaw(), 22.5f, kAngleTolerance);
    // After 0.6 seconds in all, 90 degrees per second gives 54. The walk ended at 0.5 seconds and
    // 45 degrees, so turning goes on after moving() is false, and later stops at 90 without
    // overshooting.
    Seconds(0.35);
    EXPECT_FALSE(mover->moving());
    EXPECT_NEAR(Yaw(), 54.0f, kAngleTolerance);
    Seconds(1.0);
    EXPECT_NEAR(Yaw(), 90.0f, kAngleTolerance);

    // The short way round: from +X to -Z is a quarter turn, not three quarters the other way.
    mover->FollowPositions(std::vector<Vector3>{{0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, -3.0f}});
    // Half a second adds 45 degrees to the 90 it had; the long way round would read 45.
    Seconds(0.5);
    EXPECT_NEAR(Yaw(), 135.0f, kAngleTolerance);

    mover->faceAlongPath = false;
    const Quaternion before = walker->transform().rotation();
    mover->FollowPositions(std::vector<Vector3>{Position(), Position() + Vector3(-2.0f, 0.0f, 0.0f)});
    Seconds(1.0);
    EXPECT_EQ(walker->transform().rotation(), before);
}

} // namespace
