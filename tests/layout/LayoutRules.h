#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiDrawList.h"

// What a screen must satisfy to count as fitting.
struct LayoutRules {
    // Fit: text inside its rectangle, everything on the screen, no tap targets overlapping.
    // Comfort adds the sizes a thumb and an eye need on a phone.
    enum class Strictness { Fit, Comfort };

    Strictness strictness = Strictness::Fit;
    // Where text and tap targets must stay, in window pixels; the whole window when not given.
    // Backgrounds may still reach the window's edges.
    std::optional<ScreenRect> safeArea;
    // About 48 dp: the smaller side of a tap target, in units of the 1080-wide reference canvas.
    float smallestTapTarget = 130.0f;
    // Font size in units of the reference canvas below which text is too small to read.
    float smallestFontSize = 30.0f;
    // Root canvases whose elements follow the world (tips over shops): they pass under the
    // interface drawn above them, which takes the tap where the two meet.
    std::vector<std::string> worldCanvases;
    // For a view that must show its tips whole (the start of a game): a tip on a world canvas that
    // meets a panel or tap target of the interface drawn above it is a fault, not a pass.
    bool tipsClearOfInterface = false;
    // Pixels that rounding may add to a measured size before it counts as a fault.
    float tolerance = 0.5f;
};
