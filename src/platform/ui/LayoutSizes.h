#pragma once

#include "platform/Math.h"

// What an element asks of a layout group, per axis (x width, y height), in interface units.
struct LayoutSizes {
    Vector2 min{0.0f};
    Vector2 preferred{0.0f};
    // Its share of the space left once every element has its preferred size.
    Vector2 flexible{0.0f};
};
