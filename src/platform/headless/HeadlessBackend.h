#pragma once

#include "platform/Backend.h"

// No window, no audio device: fixed 1/60 s frames as fast as the machine runs them, and
// a game clock that follows the simulated time.
class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    bool PollEvents(Engine& engine) override;
    float FrameTime() override { return kFrameTime; }
    void Present(Engine&) override {}
    bool SimulatesTime() const override { return true; }
};
