#pragma once

class Engine;

// What runs the frames: a real window (SdlBackend) or nothing at all (HeadlessBackend).
// The engine asks it for each frame's time and input and hands it the finished frame.
class Backend {
public:
    virtual ~Backend() = default;
    // Collects this frame's input into the engine; false when the player asked to quit.
    virtual bool PollEvents(Engine& engine) = 0;
    // Seconds of game time the coming frame covers.
    virtual float FrameTime() = 0;
    // Draws (or, headless, drops) the finished frame.
    virtual void Present(Engine& engine) = 0;
    // True when the game clock must follow simulated time rather than the device clock.
    virtual bool SimulatesTime() const = 0;
};
