#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WholeGameFixture.h"
#include "platform/Scene.h"
#include "platform/WaypointMover.h"
#include "simulation/CarMovementView.h"
#include "simulation/CarVipMovement.h"
#include "simulation/PeopleView.h"
#include "simulation/WayPointPools.h"

namespace {

constexpr double kMinute = 60.0;
constexpr double kSampleSeconds = 5.0;

// The pool's points as the walkers in the world hold them, without each walker's own node.
struct HeldPoints {
    std::multiset<const Transform*> points;
    // The first walker found holding points while it stands still, if any.
    std::string standing;
};

template <class Walker>
void AddPaths(const Scene& scene, HeldPoints& held) {
    for (const Transform* root : scene.RootTransforms()) {
        for (const Walker* walker : root->gameObject()->template GetComponentsInChildren<Walker>(true)) {
            if (walker->gameObject()->destroyed()) continue;
            size_t own = 0;
            for (const Transform* point : walker->staticPath) {
                if (point == walker->transform()) continue;
                held.points.insert(point);
                ++own;
            }
            if (own > 0 && !walker->_moveController->moving() && held.standing.empty())
                held.standing = walker->gameObject()->name + " holds " + std::to_string(own) + " points";
        }
    }
}

HeldPoints Held(const Scene& scene) {
    HeldPoints held;
    AddPaths<CarMovementView>(scene, held);
    AddPaths<CarVipMovement>(scene, held);
    AddPaths<PeopleView>(scene, held);
    return held;
}

// Cars park for minutes and customers stand in lines; a path point is needed only while its path is walked.
// Points on nobody's path, or on the path of somebody standing, make the pool grow with every slot the lot
// gains and with every car that waits.
class PathPointsTest : public WholeGameFixture {};

TEST_F(PathPointsTest, OnlyWalkersOnTheirWayHoldPointsAndEveryTakenPointIsHeld) {
    // Long enough for the built-in player to replace the lot and level shops while people walk.
    constexpr double kPlaySeconds = 22 * kMinute;
    Open(true);
    const WayPointPools& pool = WayPointPools::Instance();
    size_t mostTaken = 0;
    for (double played = 0.0; played < kPlaySeconds; played += kSampleSeconds) {
        Seconds(kSampleSeconds);
        const HeldPoints held = Held(engine->scene());
        const size_t taken = pool.points.size() - pool.pointId.size();
        SCOPED_TRACE("at " + std::to_string(engine->time()) + " s");
        ASSERT_EQ(taken, held.points.size()) << "points out of the pool on nobody's path";
        ASSERT_EQ(std::set<const Transform*>(held.points.begin(), held.points.end()).size(),
                  held.points.size())
            << "a point on two paths";
        ASSERT_EQ(held.standing, "") << "a walker standing still keeps its path";
        mostTaken = std::max(mostTaken, taken);
    }
    EXPECT_GT(Statistics().cars_left, 20) << "cars came and went";
    EXPECT_GT(mostTaken, 0u);
}

} // namespace
