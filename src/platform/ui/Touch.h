#pragma once

#include "platform/Math.h"

// A finger on the screen right now, as the gesture recogniser tracks it.
struct Touch {
    int pointerId = 0;
    Vector2 position{0.0f};
    // It moved during the frame just fed.
    bool moved = false;
    // It went down over the interface, so it makes no world gestures.
    bool beganOverInterface = false;
};
