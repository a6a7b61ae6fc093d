#include "platform/sdl/Renderer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/UiDrawListBuilder.h"

namespace {
// Four samples smooth the edges of the low-poly shapes at a cost software GL can carry.
constexpr int kSamples = 4;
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
    _glyphs.Create();
    return _world.Create(error) && _interface.Create(error);
}

void Renderer::Render(Engine& engine, int width, int height) {
    _glyphs.BeginFrame();
    _target.Resize(width, height, kSamples);
    _target.BindForDrawing();
    _world.Draw(_target.width(), _target.height());
    const SpriteAtlas& atlas = engine.Shared<SpriteAtlas>();
    _interface.UpdateAtlas(atlas);
    UiDrawList& interfaceList = engine.Shared<UiDrawList>();
    UiDrawListBuilder::Fill(engine.scene(), interfaceList);
    _interface.Draw(interfaceList, atlas, _target.width(), _target.height());
    _target.Present();
}
