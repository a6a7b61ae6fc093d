/*
 * Recycles waypoint transforms through a first-in, first-out queue of free ids: GetPoint takes the
 * front id or creates an object, and ResetPoint parks the point and queues its id at the back.
 * Init has to run before the first GetPoint, because under the parent it sets a point's sibling
 * index is read as its id.
 */
#include "simulation/WayPointPools.h"

#include "platform/Engine.h"
#include "platform/Log.h"

WayPointPools& WayPointPools::Instance() {
    return Engine::Current().Shared<WayPointPools>();
}

void WayPointPools::Init() {
    GameObject* root = Engine::Current().scene().FindRoot("WayPoints");
    if (!root) {
        Log::Warning("WayPointPools: the scene has no \"WayPoints\" root; points are made at the scene root");
        return;
    }
    wayPointParent = &root->transform();
}

Transform* WayPointPools::GetPoint() {
    if (!pointId.empty()) {
        const int id = pointId.front();
        pointId.pop_front();
        return points[static_cast<size_t>(id)];
    }
    GameObject* point = Engine::Current().scene().CreateObject("point", wayPointParent);
    points.push_back(&point->transform());
    return points.back();
}

void WayPointPools::ResetPoint(Transform* t) {
    if (!t) return;
    t->SetPosition(Vector3(0.0f, kParkedDepth, 0.0f));
    // Without the "WayPoints" root the sibling index is not the id; look the point up.
    int id = wayPointParent ? t->GetSiblingIndex() : -1;
    if (!wayPointParent) {
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i] == t) id = static_cast<int>(i);
        }
    }
    // Comparing the stored pointer refuses a foreign transform even when its sibling index happens
    // to fall in range.
    if (id < 0 || id >= static_cast<int>(points.size()) || points[static_cast<size_t>(id)] != t) {
        Log::Warning("WayPointPools: a point that is not from the pool was returned");
        return;
    }
    pointId.push_back(id);
}
