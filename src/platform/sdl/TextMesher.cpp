/*
 * Turns one text into glyph quads by breaking it into lines, placing the block in its box, then
 * walking a pen along each line. Line breaks and advances come from the font library, glyph
 * bitmaps from the atlas at a raster size that is then scaled.
 */
#include "platform/sdl/TextMesher.h"

#include <cmath>

void TextMesher::LayOut(const UiText& text, bool snapToPixels, std::vector<GlyphQuad>& quads) {
    if (text.text.empty() || text.fontSize <= 0.0f) return;
    const float fontSize = text.fontSize;
    const int pixelSize = FontLibrary::PixelSizeFor(fontSize);
    const float scale = fontSize / static_cast<float>(pixelSize);
    // Rounding suits glyphs drawn at their raster size; at any other scale the quads keep
    // fractional positions.
    const bool snap = snapToPixels && std::abs(scale - 1.0f) < 1e-3f;
    const auto lines = _fonts.WrapLines(text.text, fontSize, text.wrap ? text.box.width : 0.0f);
    const float lineHeight = _fonts.LineHeight(fontSize);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());

    float top = text.box.y;
    // A 40 pixel block in a 100 pixel box starts 30 down; a taller block sticks out equally above
    // and below.
    if (text.verticalAlign == UiText::VerticalAlign::Middle) top += (text.box.height - blockHeight) * 0.5f;
    if (text.verticalAlign == UiText::VerticalAlign::Bottom) top += text.box.height - blockHeight;
    float baseline = top + _fonts.Ascender(fontSize);

    for (const auto& line : lines) {
        const float width = _fonts.LineWidth(line, fontSize);
        float pen = text.box.x;
        if (text.align == UiText::Align::Center) pen += (text.box.width - width) * 0.5f;
        if (text.align == UiText::Align::Right) pen += text.box.width - width;
        const float lineBaseline = snap ? std::round(baseline) : baseline;
        for (char32_t codePoint : line) {
            const AtlasGlyph* glyph = _atlas.Find(codePoint, pixelSize);
            if (glyph && !glyph->blank) {
                Vector2 corner(pen + glyph->left * scale, lineBaseline + glyph->top * scale);
                if (snap) corner = glm::round(corner);
                quads.push_back({corner, corner + Vector2(glyph->width, glyph->height) * scale,
                                 Vector2(glyph->u0, glyph->v0), Vector2(glyph->u1, glyph->v1)});
            }
            // The pen moves on for blank or missing glyphs too and is never rounded, so snapping
            // errors do not add up along a line.
            pen += _fonts.Advance(codePoint, fontSize);
        }
        baseline += lineHeight;
    }
}
