/*
 * Binds template names to component types; the strings are what templates refer to, so changing
 * one breaks the templates that use it, whatever the class is called.
 */
#include "platform/NavigationComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/NavMeshFloor.h"
#include "platform/NavMeshObstacle.h"
#include "platform/PathFinder.h"
#include "platform/Seeker.h"
#include "platform/WaypointMover.h"

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<PathFinder>("PathFinder");
    registry.Register<NavMeshFloor>("NavMeshFloor");
    registry.Register<NavMeshObstacle>("NavMeshObstacle");
    registry.Register<Seeker>("Seeker");
    registry.Register<WaypointMover>("WaypointMover");
}
