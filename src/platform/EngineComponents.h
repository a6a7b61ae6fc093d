#pragma once

class ComponentRegistry;

// The engine's own component types (meshes, labels, cameras, colliders, particles,
// navigation and the interface toolkit), by the names templates use for them.
void RegisterEngineComponents(ComponentRegistry& registry);
