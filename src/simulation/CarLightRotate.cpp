/*
 * Turns the light by the frame's share of a full turn: 0.02 seconds give 7.2 degrees.
 */
#include "simulation/CarLightRotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/Transform.h"

void CarLightRotate::Update(float deltaTime) {
    const float angle = glm::radians(kDegreesPerSecond * deltaTime);
    Transform& self = *transform();
    self.localRotation = self.localRotation * glm::angleAxis(angle, Vector3(0.0f, 1.0f, 0.0f));
}
