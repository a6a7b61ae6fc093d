#pragma once

class ComponentRegistry;

// The engine's own component types (meshes, labels, cameras, colliders, particles), by the
// names templates use for them.
void RegisterEngineComponents(ComponentRegistry& registry);
