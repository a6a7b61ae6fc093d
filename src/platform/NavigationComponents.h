#pragma once

class ComponentRegistry;

// The path-finding and movement component types, by the names templates use for them:
// "PathFinder", "NavMeshFloor", "NavMeshObstacle", "Seeker" and "WaypointMover".
void RegisterNavigationComponents(ComponentRegistry& registry);
