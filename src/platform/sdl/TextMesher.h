#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/ui/UiDrawList.h"

// One glyph's rectangle on the screen (pixels, y downwards) and in the atlas.
struct GlyphQuad {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

// Lays text out in a box the way the toolkit measured it: the same line breaks and the
// same advances, aligned inside the box, one quad per visible glyph.
class TextMesher {
public:
    TextMesher(FontLibrary& fonts, GlyphAtlas& atlas) : _fonts(fonts), _atlas(atlas) {}

    // Appends the quads of `text`. Interface text snaps each glyph to whole pixels when it
    // is drawn at its raster size, which keeps small labels sharp.
    void LayOut(const UiText& text, bool snapToPixels, std::vector<GlyphQuad>& quads);

private:
    FontLibrary& _fonts;
    GlyphAtlas& _atlas;
};
