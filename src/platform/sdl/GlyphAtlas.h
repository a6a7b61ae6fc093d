#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/Gl.h"

// A glyph's place in the atlas and on the line, in pixels at its raster size. The quad
// includes a margin of empty texels all round, which the outline of world labels draws
// into.
struct AtlasGlyph {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // From the pen on the baseline to the quad's top-left corner, y downwards.
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    // Spaces and other blank characters have nothing to draw.
    bool blank = true;
};

// The glyphs drawn so far, packed in rows into one single-channel texture. A glyph is
// drawn by FreeType and uploaded the first time some text needs it. When the texture is
// full the glyphs that did not fit are skipped for the frame and the atlas starts afresh
// at the next one.
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr int kMargin = 3;

    explicit GlyphAtlas(FontLibrary& fonts) : _fonts(fonts) {}
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    void Create();
    // Starts a frame: a full atlas is emptied here, never while a frame's text is built.
    void BeginFrame();
    // The glyph at a whole pixel size, or nullptr when it does not fit this frame.
    const AtlasGlyph* Find(char32_t codePoint, int pixelSize);
    GLuint texture() const { return _texture; }
    // Counts the times the atlas started afresh: what was laid out before points at glyphs
    // that are gone.
    int generation() const { return _generation; }
    // Some glyph did not fit this frame.
    bool full() const { return _full; }

private:
    void Clear();

    FontLibrary& _fonts;
    GLuint _texture = 0;
    std::unordered_map<uint64_t, AtlasGlyph> _glyphs;
    int _rowX = 0;
    int _rowY = 0;
    int _rowHeight = 0;
    bool _full = false;
    int _generation = 0;
};
