#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Transform;

// Moves its object along a path of waypoints at `speed`, facing the way it goes, and calls
// back when it reaches a waypoint. Cars, the bus, the VIP car and customers all drive or
// walk this way.
//
// A path is scene nodes or plain positions. A node's position is read while the mover heads
// for it, so a node may move until it is reached; once passed it is not read again and may go
// back to its pool. A node destroyed before it is reached still counts, at the place where
// it was last seen; a missing (null) node keeps its index, where the waypoint before it is.
// A disabled mover, or one on an inactive object, waits where it is until it is live again.
//
// The object jumps to the first waypoint when the path is given and reaches it on its next
// update. Distance left over at a waypoint carries on towards the next one, so where the
// object is after a given time does not depend on the frame rate. Callbacks run inside the
// mover's update, at most once each; they may stop the mover or give it a new path, which
// then starts moving on the next frame.
//
// Template fields:
//   "speed":         metres per second along the path (default 1)
//   "faceAlongPath": turn about the vertical axis to face the way it goes (default true)
//   "turnSpeed":     degrees per second when turning; 0 turns at once (default 0)
class WaypointMover : public Component {
public:
    using Action = std::function<void()>;

    static constexpr float kDefaultSpeed = 1.0f;

    float speed = kDefaultSpeed;
    bool faceAlongPath = true;
    float turnSpeed = 0.0f;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;
    void OnDestroy() override { Clear(); }

    // Starts a new path, dropping the old one with its callbacks. Register callbacks after
    // this call; an empty path ends on the next update.
    void FollowNodes(const std::vector<Transform*>& nodes);
    void FollowPositions(const std::vector<Vector3>& positions);
    // Runs `action` when the current path's waypoint `index` is reached (several run in the
    // order they were added). A waypoint already passed, or out of range, never calls.
    void OnWaypoint(int index, Action action);
    // Runs `action` when the current path ends, after the last waypoint's own callbacks.
    void OnPathEnd(Action action);
    // Halts where it is: no more moving, turning or callbacks. The path stays readable.
    void Stop();
    // Stops and forgets the path, so that it holds no nodes any more.
    void Clear();

    bool moving() const { return _moving; }
    int waypointCount() const { return static_cast<int>(_waypoints.size()); }
    // The waypoint it heads for; waypointCount() once the path is done.
    int nextWaypoint() const { return _next; }

private:
    struct Waypoint {
        // Null for a plain position.
        Transform* node = nullptr;
        std::weak_ptr<const void> nodeLifetime;
        // Where it was last seen.
        Vector3 position{0.0f};
    };
    struct WaypointAction {
        int index = 0;
        Action action;
    };

    void Begin();
    Vector3 PositionOf(Waypoint& waypoint) const;
    // Runs the callbacks of waypoint `index` (or the end's, for -1); false when one of them
    // replaced or stopped the path, or removed the object.
    bool RunCallbacks(int index, std::uint64_t path);
    void Head(const Vector3& direction);
    void Turn(float deltaTime);

    std::vector<Waypoint> _waypoints;
    std::vector<WaypointAction> _actions;
    int _next = 0;
    bool _moving = false;
    // Facing: the yaw it turns to (radians) and whether it has not got there yet.
    float _targetYaw = 0.0f;
    bool _turning = false;
    // Changes with every new path or stop, so an update notices what its callbacks did.
    std::uint64_t _path = 0;
};
