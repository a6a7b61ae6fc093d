#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The math types the game uses everywhere: positions, directions, rotations and colours.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;
// Red, green, blue, alpha, each 0 to 1.
using Color = glm::vec4;
