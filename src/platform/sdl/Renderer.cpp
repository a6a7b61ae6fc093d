/*
 * Sets up the drawing parts once and then runs them in a fixed order for each frame. Create loads
 * the fonts, picks the sample count and builds the GL objects; Render draws the world, the screen
 * passes and the interface into one off-screen target and presents it. The world and the interface
 * share the fonts and the glyph atlas, which is why the atlas is created before them and begins
 * its frame before either draws.
 */
#include "platform/sdl/Renderer.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/UiDrawListBuilder.h"

namespace {

// Four samples smooth the edges of the low-poly shapes. A driver that draws on the CPU
// would spend most of the frame on them, so it draws without.
constexpr int kSamples = 4;
// Looked for anywhere in the driver's renderer name, with case counting.
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "SwiftShader", "Software"};

bool DrawsInSoftware() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Without a name the driver counts as hardware and keeps multisampling.
    if (!name) return false;
    const std::string renderer(name);
    for (const char* software : kSoftwareRenderers) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

} // namespace

bool Renderer::Create(std::string& error) {
    std::string fontError;
    _hasFonts = _fonts.Load(fontError);
    if (_hasFonts) {
        std::string chain;
        for (const auto& file : _fonts.files())
            chain += (chain.empty() ? "" : ", ") + file;
        Log::Info("Fonts: ", chain);
    } else {
        Log::Error("Fonts: ", fontError, "; the game runs without text");
    }
    _samples = DrawsInSoftware() ? 0 : kSamples;
    Log::Info("Renderer: ", _samples > 0 ? std::to_string(_samples) + "x multisampling"
                                         : std::string("software GL, drawing without multisampling"));
    _glyphs.Create();
    // Stops at the first failure, so `error` holds the reason of the part that failed.
    return _world.Create(error) && _interface.Create(error);
}

void Renderer::Render(Engine& engine, int width, int height) {
    // Emptying the atlas any later could drop glyphs that this frame's text already points at.
    _glyphs.BeginFrame();
    _target.Resize(width, height, _samples);
    const SpriteAtlas& atlas = engine.Shared<SpriteAtlas>();
    _interface.PrepareAtlas(atlas);
    _target.BindForDrawing();
    _world.Draw(_target.width(), _target.height(), engine.Shared<RenderSettings>());
    _screenPasses.Draw(_target.width(), _target.height(), engine.time());
    _interface.UpdateAtlas(atlas);
    UiDrawList& interfaceList = engine.Shared<UiDrawList>();
    UiDrawListBuilder::Fill(engine.scene(), interfaceList);
    _interface.Draw(interfaceList, atlas, _target.width(), _target.height());
    _target.Present();
    // A driver that refuses a call draws wrong, not nothing: say so once, for bug reports.
    if (const GLenum problem = glGetError(); problem != GL_NO_ERROR && !_reportedGlError) {
        // glGetError clears the flag it returns and is asked after each frame, but only the first
        // problem is logged.
        _reportedGlError = true;
        Log::Warning("Renderer: OpenGL reported error 0x", std::hex, problem, " while drawing a frame");
    }
}
