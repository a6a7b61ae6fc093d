#pragma once

#include "platform/ui/UiDrawList.h"

class Graphic;

// One drawable of the interface as a walk over its canvases found it: where it is on the
// screen and what its groups and masks make of it.
struct UiElement {
    const Graphic* graphic = nullptr;
    ScreenRect rect;
    // What the masks above it leave visible.
    ScreenRect clip;
    // The product of every group alpha above it.
    float alpha = 1.0f;
    // Pixels per unit of its own space, for font sizes.
    float pixelScale = 1.0f;
    // A raycast target under groups that all block raycasts: pointers stop here.
    bool catchesPointer = false;
};
