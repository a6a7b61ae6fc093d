#pragma once

#include "platform/Component.h"

// Clips what lies below its element to the element's rectangle, for drawing and for
// pointers alike: the rows of a scroll view vanish at the viewport's edges and cannot be
// pressed where they are hidden. The element's own image is drawn as usual.
class Mask : public Component {};
