#pragma once

#include "platform/Math.h"

// One pointer as the interface handlers see it, in screen pixels from the top-left corner.
struct UiPointer {
    int pointerId = 0;
    Vector2 position{0.0f};
    // Where the pointer went down.
    Vector2 pressPosition{0.0f};
    // Movement since the pointer's previous event.
    Vector2 delta{0.0f};
};
