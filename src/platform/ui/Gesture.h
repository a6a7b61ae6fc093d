#pragma once

#include "platform/Math.h"

// One recognised world gesture, in screen pixels from the top-left corner.
struct Gesture {
    // The finger of a one-finger gesture.
    int pointerId = 0;
    // Where the finger is now; for pinches, the point between the two fingers.
    Vector2 position{0.0f};
    // Where the finger went down.
    Vector2 startPosition{0.0f};
    // Swipes: movement since the previous swipe event (since the start for swipe start).
    Vector2 delta{0.0f};
    // Swipe end: the finger's speed over its last moments, pixels per second.
    Vector2 velocity{0.0f};
    // Seconds since the finger went down.
    float holdSeconds = 0.0f;
    // Pinches: how far the distance between the fingers changed, in pixels, always positive;
    // the event (pinch in or pinch out) tells the direction.
    float pinchDelta = 0.0f;
    // Fingers on the screen when it happened.
    int touchCount = 0;
};
