#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshSettings.h"
#include "platform/NavigationPath.h"

// The market's path finding: one per scene (its `instance`). It builds a navigation mesh
// from every active NavMeshFloor and NavMeshObstacle when it starts and again whenever the
// game asks (a new shop, a bigger lot), and answers path requests on later frames, a few
// per frame, so that twenty customers asking at once do not cost one long frame.
//
// A request is answered on the mesh as it is when the answer is computed, so a request made
// before a rescan and answered after it follows the new layout. A request is never answered
// during the call that makes it, nor in the frame in which it is made.
//
// No path: the callback still comes, with `found` false and corners that reach the end
// anyway (straight where the mesh does not go, see NavMesh::FindPath), so that a walker
// whose target is cut off or off the floor is never left standing.
//
// Template fields (metres unless said): "cellSize", "cellHeight", "agentRadius",
// "agentHeight", "maxClimb", "snapTolerance" (NavMeshSettings), "queriesPerFrame" (count).
class PathFinder : public Component {
public:
    using Callback = std::function<void(const NavigationPath&)>;

    static constexpr int kDefaultQueriesPerFrame = 8;

    static PathFinder* instance;

    PathFinder();
    ~PathFinder() override;

    NavMeshSettings settings;
    // At most this many requests are answered each frame (at least one).
    int queriesPerFrame = kDefaultQueriesPerFrame;

    void Deserialize(FieldReader& fields) override;
    void Start() override { Scan(); }
    // Answers the oldest waiting requests made before this frame.
    void Update(float deltaTime) override;

    // Rebuilds the mesh at once from the floors and obstacles that are active now; objects
    // destroyed this frame no longer count.
    void Scan();
    // Queues a path from `start` to `end`. The callback runs on a later frame, only while
    // `link` lives (an object's LifetimeToken, say); an empty or expired link drops it
    // unanswered, and letting the link expire is how a request is cancelled.
    void RequestPath(const Vector3& start, const Vector3& end, std::weak_ptr<const void> link,
                     Callback callback);

private:
    struct Request {
        Vector3 start{0.0f};
        Vector3 end{0.0f};
        std::weak_ptr<const void> link;
        Callback callback;
        std::uint64_t frame = 0;
    };

    NavMesh _mesh;
    std::deque<Request> _waiting;
};
