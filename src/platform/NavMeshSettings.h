#pragma once

// How the navigation mesh is cut from the floor: the voxel sizes and the walker's body.
// Every value is in metres.
struct NavMeshSettings {
    // Horizontal voxel edge: finer follows obstacles closer and costs more to build.
    float cellSize = 0.2f;
    // Vertical voxel edge.
    float cellHeight = 0.1f;
    // The clearance a walker keeps from obstacles and from the edges of the floor.
    float agentRadius = 0.3f;
    // An obstacle that leaves less head room than this above the floor blocks it.
    float agentHeight = 1.8f;
    // The highest step between two floors that a walker takes.
    float maxClimb = 0.4f;
    // How far a path's start or end may lie from the mesh and still be snapped onto it.
    float snapTolerance = 2.0f;
};
