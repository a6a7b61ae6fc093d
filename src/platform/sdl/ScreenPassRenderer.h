#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Gl.h"
#include "platform/sdl/GlProgram.h"

// Draws the full-screen passes that live ScreenEffect components ask for over the finished world, before
// the interface. Each pass's material (its shader program) is built the first frame an effect asks for it
// and dropped the first frame none does, so a game that never rains never holds it; an effect whose shader
// the renderer does not know leaves the frame unchanged.
class ScreenPassRenderer {
public:
    ScreenPassRenderer() = default;
    ScreenPassRenderer(const ScreenPassRenderer&) = delete;
    ScreenPassRenderer& operator=(const ScreenPassRenderer&) = delete;
    ~ScreenPassRenderer();

    // Draws every pass asked for into the bound framebuffer of the given size; `seconds` animates them.
    void Draw(int width, int height, double seconds);

private:
    bool MakeRainMaterial();

    std::unique_ptr<GlProgram> _rain;
    GLuint _emptyArray = 0;
    // A shader that failed to build is not tried again every frame.
    bool _rainFailed = false;
    std::string _reportedUnknown;
};
