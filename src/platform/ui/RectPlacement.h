#pragma once

#include "platform/Math.h"

// Where a rectangle lies on the screen. Its own units, y up, with the origin at its pivot,
// map to screen pixels, y down: pixel = origin + (scale.x * x, -scale.y * y).
struct RectPlacement {
    // The pixel the pivot lies on.
    Vector2 origin{0.0f};
    // Pixels per unit of the rectangle's own space.
    Vector2 scale{1.0f};
    // Width and height in the rectangle's own units.
    Vector2 size{0.0f};
    // The pivot, 0..1 from the lower-left corner.
    Vector2 pivot{0.0f};
};
