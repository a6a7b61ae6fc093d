#pragma once

#include <vector>

#include "platform/Math.h"

// Input of one frame as plain records, the same from a mouse, a touch screen or a test
// script. Screen positions are in pixels with the origin at the top-left corner.
struct PointerEvent {
    enum class Phase { Down, Move, Up, Cancel };
    int pointerId = 0;
    Phase phase = Phase::Down;
    Vector2 position{0.0f};
};

struct KeyEvent {
    // Only the keys the game reacts to; the device back key arrives as Escape.
    enum class Key { Escape, ToggleFullscreen };
    Key key = Key::Escape;
};

// What the backend collected since the last frame; the engine clears it after the frame.
struct Input {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    // Mouse wheel steps this frame, positive away from the player (zoom in).
    float wheel = 0.0f;
    Vector2 wheelPosition{0.0f};

    void Clear() {
        pointers.clear();
        keys.clear();
        wheel = 0.0f;
    }
};

// The drawable area in pixels; the backend keeps it current.
struct Screen {
    int width = 540;
    int height = 960;
};
