#pragma once

#include <deque>
#include <vector>

class Transform;

// Hands out and takes back the invisible points from which cars, VIP cars and customers
// build their paths. A path is rebuilt many times per visit, so points are recycled
// rather than created and destroyed; the pool only grows, up to the most points in use.
class WayPointPools {
public:
    // The shared pool of this run, created empty on the first call.
    static WayPointPools& Instance();

    // Finds the root object named "WayPoints" that every point lives under.
    void Init();
    // A free point (the oldest one returned), or a new "point" under the parent. It keeps
    // whatever position it had; the caller sets it.
    Transform* GetPoint();
    // Parks the point out of sight and makes it free again.
    void ResetPoint(Transform* t);

    // Where returned points wait, out of sight below the market.
    static constexpr float kParkedDepth = -100.0f;

    Transform* wayPointParent = nullptr;
    // Every point ever created; a point's id is its index here, which equals its place
    // among the children of the parent.
    std::vector<Transform*> points;
    std::deque<int> pointId;
};
