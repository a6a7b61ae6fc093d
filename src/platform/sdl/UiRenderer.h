#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SpriteAtlas.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/TextMesher.h"
#include "platform/ui/UiDrawList.h"

// Draws the interface's draw list over the world in one batch: plain colour quads, sprites
// from the atlas (nine-sliced where the frame has borders) and text, each cut to its clip
// rectangle on the CPU so that nothing breaks the batch.
class UiRenderer {
public:
    UiRenderer(FontLibrary& fonts, GlyphAtlas& glyphs) : _glyphs(glyphs), _mesher(fonts, glyphs) {}
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    bool Create(std::string& error);
    // Starts reading the atlas image on a worker when its revision changed since the last
    // look: decoding it takes a software driver's frame, and it can overlap the world's drawing.
    void PrepareAtlas(const SpriteAtlas& atlas);
    // Uploads the image that PrepareAtlas started reading, waiting for it if need be.
    void UpdateAtlas(const SpriteAtlas& atlas);
    void Draw(const UiDrawList& list, const SpriteAtlas& atlas, int width, int height);

private:
    enum class Fill { Color, Sprite, Glyph };
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        Color color;
        float fill;
    };

    // A text's glyphs as laid out at its place, kept while it is drawn unchanged.
    struct CachedText {
        std::vector<GlyphQuad> quads;
        uint64_t lastFrame = 0;
    };
    // Lays `text` out into _glyphQuads, or takes the layout of the same text at the same place
    // from an earlier frame: labels that do not change are not laid out again.
    void LayOutCached(const UiText& text);
    // The rim of the glyphs laid out last, in the text's outline colour.
    void AddOutline(const UiText& text);
    void AddQuad(const ScreenRect& rect, const ScreenRect& uv, const ScreenRect& clip, const Color& color,
                 Fill fill);
    void AddSprite(const UiQuad& quad, const SpriteFrame& frame);

    GlyphAtlas& _glyphs;
    TextMesher _mesher;
    GlProgram _program;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _spriteTexture = 0;
    Vector2 _spriteTextureSize{0.0f};
    int _atlasRevision = -1;
    std::future<std::optional<RgbaImage>> _reading;
    std::vector<Vertex> _vertices;
    std::vector<GlyphQuad> _glyphQuads;
    std::unordered_map<std::string, CachedText> _textCache;
    std::string _cacheKey;
    uint64_t _frame = 0;
    int _cacheGeneration = -1;
};
