#pragma once

#include "platform/Component.h"

// A car's spinning light: one full turn a second about its own up axis.
class CarLightRotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 360.0f;

    void Update(float deltaTime) override;
};
