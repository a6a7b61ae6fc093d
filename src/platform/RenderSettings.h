#pragma once

#include <optional>

#include "platform/Math.h"

// How the world is lit, as the game sets it for its scene; the window's renderer reads it every frame.
struct RenderSettings {
    // Light that reaches every surface from all around (a colour as picked, not linear); without one the
    // renderer lights the world with its own pale sky.
    std::optional<Color> ambientLight;
};
