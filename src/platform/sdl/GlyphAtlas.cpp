/*
 * Rasterizes glyphs on demand, packs them left to right in rows of one texture, and remembers
 * where each went. Find does the work and caches its answer by character and size; BeginFrame
 * empties a full atlas before the next frame's text is laid out. Create must run first, with the
 * GL context current, since Find uploads into its texture.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>
#include <vector>

GlyphAtlas::~GlyphAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

void GlyphAtlas::Create() {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are single bytes without padding; GL's default alignment of 4 would misread widths that
    // are not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t> empty(static_cast<size_t>(kSize) * kSize, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

void GlyphAtlas::BeginFrame() {
    if (_full) Clear();
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _rowX = 0;
    _rowY = 0;
    _rowHeight = 0;
    _full = false;
    ++_generation;
}

const AtlasGlyph* GlyphAtlas::Find(char32_t codePoint, int pixelSize) {
    // The size takes the low 16 bits and must fit there: 'A' (65) at 20 pixels gives 65 * 65536 +
    // 20 = 4259860.
    const uint64_t key = (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
    if (auto known = _glyphs.find(key); known != _glyphs.end()) return &known->second;
    // Glyphs already placed are still found above. A refusal is not cached, so the glyph is tried
    // again once the atlas is emptied.
    if (_full) return nullptr;

    const auto bitmap = _fonts.Rasterize(codePoint, pixelSize);
    AtlasGlyph glyph;
    if (!bitmap || bitmap->width == 0 || bitmap->height == 0) {
        return &_glyphs.emplace(key, glyph).first->second;
    }
    const int width = bitmap->width + 2 * kMargin;
    const int height = bitmap->height + 2 * kMargin;
    // A glyph larger than the whole texture is stored as blank; otherwise it would mark the atlas
    // full in every frame that asks for it.
    if (width > kSize || height > kSize) return &_glyphs.emplace(key, glyph).first->second;
    // A glyph 14 texels wide takes 20 with its margins; at x 2030 it would end at 2050, past 2048,
    // so a new row starts below the tallest glyph of this one.
    if (_rowX + width > kSize) {
        _rowX = 0;
        _rowY += _rowHeight;
        _rowHeight = 0;
    }
    if (_rowY + height > kSize) {
        _full = true;
        return nullptr;
    }
    // The margin is uploaded too, so stale texels of an earlier, cleared atlas never bleed in.
    std::vector<uint8_t> padded(static_cast<size_t>(width) * height, 0);
    for (int row = 0; row < bitmap->height; ++row) {
        std::copy_n(bitmap->pixels.begin() + static_cast<ptrdiff_t>(row) * bitmap->width, bitmap->width,
                    padded.begin() + static_cast<ptrdiff_t>(row + kMargin) * width + kMargin);
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _rowX, _rowY, width, height, GL_RED, GL_UNSIGNED_BYTE, padded.data());

    const float texel = 1.0f / static_cast<float>(kSize);
    glyph.u0 = static_cast<float>(_rowX) * texel;
    glyph.v0 = static_cast<float>(_rowY) * texel;
    glyph.u1 = static_cast<float>(_rowX + width) * texel;
    glyph.v1 = static_cast<float>(_rowY + height) * texel;
    glyph.left = static_cast<float>(bitmap->left - kMargin);
    // The bitmap's top counts upwards from the baseline and the quad's downwards: a top of 10
    // becomes -13 with the margin.
    glyph.top = static_cast<float>(-bitmap->top - kMargin);
    glyph.width = static_cast<float>(width);
    glyph.height = static_cast<float>(height);
    glyph.blank = false;
    _rowX += width;
    _rowHeight = std::max(_rowHeight, height);
    return &_glyphs.emplace(key, glyph).first->second;
}
