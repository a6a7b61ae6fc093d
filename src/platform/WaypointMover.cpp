/*
 * Both Follow methods turn their input into one waypoint list and hand over to Begin; each Update
 * then spends a distance budget walking that list. Head only records the wanted yaw and Turn
 * applies it, so a slow turn can lag behind the movement and finish after the path has ended.
 * Stop, and through it Clear and each new path, raises _path. Update hands the value it started
 * with to RunCallbacks, which compares the two to learn whether a callback has ended the walk it
 * is in the middle of.
 */
#include "platform/WaypointMover.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

// The index under which the end-of-path callbacks are kept.
constexpr int kPathEnd = -1;
// Horizontal moves shorter than this give no direction to face.
constexpr float kMinHeadingLength = 1e-5f;
constexpr float kPi = 3.14159265358979f;

// x comes before z because yaw 0 is +Z here and a quarter turn is +X, the same sense as the
// rotation about +Y that Turn sets.
float YawOf(const Vector3& direction) {
    return std::atan2(direction.x, direction.z);
}

// The signed turn from `from` to `to`, the short way round.
float YawDifference(float from, float to) {
    // fmod keeps the sign of its first argument, so a negative remainder is lifted by a full turn.
    // From 170 to -170 degrees: -340 + 180 = -160, lifted to 200, less 180 gives a turn of +20.
    float difference = std::fmod(to - from + kPi, 2.0f * kPi);
    if (difference < 0.0f) difference += 2.0f * kPi;
    return difference - kPi;
}

} // namespace

void WaypointMover::Deserialize(FieldReader& fields) {
    fields.Read("speed", speed);
    fields.Read("faceAlongPath", faceAlongPath);
    fields.Read("turnSpeed", turnSpeed);
}

void WaypointMover::FollowNodes(const std::vector<Transform*>& nodes) {
    Clear();
    _waypoints.reserve(nodes.size());
    for (Transform* node : nodes) {
        if (node) {
            // The position is stored now too, so a node destroyed before Update first reads it
            // still has a place.
            _waypoints.push_back(Waypoint{node, node->gameObject()->LifetimeToken(), node->position()});
            continue;
        }
        // A missing node keeps its place, so that callbacks still meet the indices they were
        // registered for; it is where the waypoint before it is.
        Log::Warning("WaypointMover: \"", gameObject()->name, "\" was given a path with a missing node");
        // Several missing nodes in a row all end up at the last known position; a leading one
        // takes the object's own, so Begin leaves the object where it is.
        const Vector3 previous = _waypoints.empty() ? transform()->position() : _waypoints.back().position;
        _waypoints.push_back(Waypoint{nullptr, {}, previous});
    }
    Begin();
}

void WaypointMover::FollowPositions(const std::vector<Vector3>& positions) {
    Clear();
    _waypoints.reserve(positions.size());
    for (const Vector3& position : positions) {
        _waypoints.push_back(Waypoint{nullptr, {}, position});
    }
    Begin();
}

void WaypointMover::Begin() {
    // Set even for an empty path: Update then skips its loop and goes straight to the path-end
    // callbacks.
    _moving = true;
    if (!_waypoints.empty()) transform()->SetPosition(_waypoints.front().position);
}

void WaypointMover::OnWaypoint(int index, Action action) {
    // The lower bound also keeps a caller's -1 from being taken for kPathEnd.
    if (index < 0 || index >= waypointCount()) return;
    _actions.push_back(WaypointAction{index, std::move(action)});
}

void WaypointMover::OnPathEnd(Action action) {
    _actions.push_back(WaypointAction{kPathEnd, std::move(action)});
}

void WaypointMover::Stop() {
    _moving = false;
    _turning = false;
    _actions.clear();
    // Without this, an Update whose callback gave a new path would go on along it at once with
    // what is left of the old budget.
    ++_path;
}

void WaypointMover::Clear() {
    Stop();
    _waypoints.clear();
    _next = 0;
}

Vector3 WaypointMover::PositionOf(Waypoint& waypoint) const {
    // The token is tested first because the pointer dangles once the node's object is gone. The
    // position is written back to the waypoint, ready for that case.
    if (waypoint.node && !waypoint.nodeLifetime.expired()) waypoint.position = waypoint.node->position();
    return waypoint.position;
}

bool WaypointMover::RunCallbacks(int index, std::uint64_t path) {
    // The size is read afresh each round, so an action may add callbacks while this runs; one
    // added for the same index still runs in this pass.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].index != index) continue;
        // A copy: the action may replace the list it lives in.
        const Action action = _actions[i].action;
        action();
        if (_path != path || !isActiveAndEnabled()) return false;
    }
    return true;
}

void WaypointMover::Update(float deltaTime) {
    if (!_moving) {
        // A turn still under way when the path ended is finished here.
        if (_turning) Turn(deltaTime);
        return;
    }
    const std::uint64_t path = _path;
    Transform& self = *transform();
    Vector3 position = self.position();
    // Frame times that are negative or not numbers move nothing.
    float budget = deltaTime > 0.0f && speed > 0.0f ? speed * deltaTime : 0.0f;
    // With speed 3 and a 0.5 s frame the budget is 1.5: a waypoint 1.0 away is reached and 0.5
    // goes towards the next. A waypoint at distance 0 is reached even on a zero budget.
    while (_next < waypointCount()) {
        const Vector3 target = PositionOf(_waypoints[static_cast<size_t>(_next)]);
        const Vector3 toTarget = target - position;
        const float distance = glm::length(toTarget);
        if (distance > budget) {
            if (budget > 0.0f) {
                position += toTarget * (budget / distance);
                Head(toTarget);
            }
            break;
        }
        budget -= distance;
        position = target;
        Head(toTarget);
        self.SetPosition(position);
        // Callbacks see the object at the waypoint, facing the way it came.
        Turn(0.0f);
        // _next moves on first, so nextWaypoint() already names the following waypoint inside the
        // callbacks.
        const int reached = _next++;
        if (!RunCallbacks(reached, path)) return;
        // A callback may have moved the object; the walk goes on from there.
        position = self.position();
    }
    self.SetPosition(position);
    if (_next >= waypointCount()) {
        _moving = false;
        // A zero step applies an instant turn but does not advance a gradual one, which gets this
        // frame's time just once, in the last Turn.
        Turn(0.0f);
        if (!RunCallbacks(kPathEnd, path)) return;
    }
    Turn(deltaTime);
}

void WaypointMover::Head(const Vector3& direction) {
    if (!faceAlongPath) return;
    if (glm::length(Vector2(direction.x, direction.z)) < kMinHeadingLength) return;
    _targetYaw = YawOf(direction);
    _turning = true;
}

void WaypointMover::Turn(float deltaTime) {
    if (!_turning) return;
    Transform& self = *transform();
    float yaw = _targetYaw;
    if (turnSpeed > 0.0f) {
        const float current = YawOf(self.forward());
        const float difference = YawDifference(current, _targetYaw);
        const float step = glm::radians(turnSpeed) * std::max(deltaTime, 0.0f);
        // At 90 degrees per second a 0.1 s frame allows 9: with -30 to go it turns by -9, with 5
        // to go it lands on the target.
        if (std::abs(difference) > step) {
            yaw = current + std::copysign(step, difference);
        }
    }
    self.SetRotation(glm::angleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f)));
    // The exact comparison holds because yaw is a plain copy of _targetYaw unless the step fell
    // short.
    if (yaw == _targetYaw) _turning = false;
}
