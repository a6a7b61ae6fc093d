/*
 * Answers queued path requests from a navigation mesh, spreading the work over frames. Scan
 * rebuilds the mesh from the scene's floors and obstacles; RequestPath stamps a request with the
 * engine's frame count and appends it; Update takes requests from the front and hands each path to
 * its callback.
 */
#include "platform/PathFinder.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/NavMeshFloor.h"
#include "platform/NavMeshObstacle.h"

PathFinder* PathFinder::instance = nullptr;

PathFinder::PathFinder() {
    if (instance) Log::Warning("PathFinder: a second path finder replaces the first");
    instance = this;
}

PathFinder::~PathFinder() {
    // A newer path finder may have taken over the instance, and destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void PathFinder::Deserialize(FieldReader& fields) {
    fields.Read("cellSize", settings.cellSize);
    fields.Read("cellHeight", settings.cellHeight);
    fields.Read("agentRadius", settings.agentRadius);
    fields.Read("agentHeight", settings.agentHeight);
    fields.Read("maxClimb", settings.maxClimb);
    fields.Read("snapTolerance", settings.snapTolerance);
    fields.Read("queriesPerFrame", queriesPerFrame);
}

void PathFinder::Scan() {
    NavMeshGeometry geometry;
    for (const Transform* root : gameObject()->scene().RootTransforms()) {
        for (const NavMeshFloor* floor : root->gameObject()->GetComponentsInChildren<NavMeshFloor>()) {
            if (floor->isActiveAndEnabled()) floor->AppendTo(geometry);
        }
        for (const NavMeshObstacle* obstacle :
             root->gameObject()->GetComponentsInChildren<NavMeshObstacle>()) {
            if (obstacle->isActiveAndEnabled()) obstacle->AppendTo(geometry);
        }
    }
    // A failed build only warns: requests are still accepted and passed to the mesh.
    if (!_mesh.Build(geometry, settings)) {
        Log::Warning("PathFinder: the scene has no walkable floor; paths are straight lines");
    }
}

void PathFinder::RequestPath(const Vector3& start, const Vector3& end, std::weak_ptr<const void> link,
                             Callback callback) {
    _waiting.push_back(
        Request{start, end, std::move(link), std::move(callback), Engine::Current().frameCount()});
}

void PathFinder::Update(float) {
    const std::uint64_t frame = Engine::Current().frameCount();
    // A setting of zero or less still answers one request per frame, so the queue can't stall.
    const int budget = std::max(1, queriesPerFrame);
    int answered = 0;
    // Requests wait in the order they came, so the first one made this frame ends the turn.
    while (answered < budget && !_waiting.empty() && _waiting.front().frame < frame) {
        Request request = std::move(_waiting.front());
        _waiting.pop_front();
        // Dropped requests don't use up the budget: with 8 per frame and 5 expired at the front,
        // up to 13 leave the queue.
        if (request.link.expired()) continue;
        const NavigationPath path = _mesh.FindPath(request.start, request.end);
        ++answered;
        // The callback may queue, cancel or rescan; nothing here refers into the queue any more.
        request.callback(path);
    }
}
