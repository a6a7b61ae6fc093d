#pragma once

#include <string>

#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/FrameTarget.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/ScreenPassRenderer.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

class Engine;

// Everything one frame's picture needs: the fonts and their glyph atlas, the world, the
// interface on top, and the off-screen target that keeps the last frame for screenshots.
class Renderer {
public:
    Renderer() : _glyphs(_fonts), _world(_fonts, _glyphs), _interface(_fonts, _glyphs) {}
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs the GL context current; false with the reason. Missing fonts are not fatal:
    // the game runs with no text and says so.
    bool Create(std::string& error);
    // Draws the world, the full-screen passes over it, then the interface as the toolkit lists it this frame,
    // and shows the frame.
    void Render(Engine& engine, int width, int height);
    RgbaImage ReadLastFrame() const { return _target.Read(); }
    // Null when no font could be found.
    TextMeasurer* measurer() { return _hasFonts ? &_fonts : nullptr; }
    size_t lastInstanceCount() const { return _world.lastInstanceCount(); }

private:
    FontLibrary _fonts;
    GlyphAtlas _glyphs;
    WorldRenderer _world;
    ScreenPassRenderer _screenPasses;
    UiRenderer _interface;
    FrameTarget _target;
    bool _hasFonts = false;
    int _samples = 0;
    bool _reportedGlError = false;
};
