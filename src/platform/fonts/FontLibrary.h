#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/TextMeasurer.h"

// One glyph drawn by FreeType: coverage bytes, rows from the top, placed relative to the
// pen on the baseline (`left` to the right, `top` upwards).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> pixels;
};

// The system's fonts as one chain: a bold sans-serif for Latin and Cyrillic, then a CJK
// font for Chinese, found through fontconfig (or a file named by AISLES_FONT, tried
// first). Each character comes from the first font that has it. It measures text for the
// interface toolkit with the same advances it draws with, and needs no window: the layout
// tests measure with it too.
class FontLibrary : public TextMeasurer {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() override;

    // Opens the chain; false with the reason when no font at all can be opened.
    bool Load(std::string& error);
    // The files of the chain, in order, for the log.
    const std::vector<std::string>& files() const { return _files; }

    float Advance(char32_t codePoint, float fontSize) override;
    float LineHeight(float fontSize) override;
    // From the baseline up to the top of the tallest letters of the first font.
    float Ascender(float fontSize) const;
    // Glyphs are drawn at whole pixel sizes and scaled by the rest.
    static int PixelSizeFor(float fontSize);
    // The glyph at a whole pixel size; a character no font has draws as the first font's
    // missing-glyph box. Nothing only when FreeType fails.
    std::optional<GlyphBitmap> Rasterize(char32_t codePoint, int pixelSize);

private:
    struct Source {
        size_t face;
        FT_UInt glyph;
    };
    bool Open(const std::string& file, int index);
    Source Find(char32_t codePoint);
    bool LoadGlyph(const Source& source, int pixelSize);

    FT_Library _library = nullptr;
    std::vector<FT_Face> _faces;
    std::vector<std::string> _files;
    std::unordered_map<char32_t, Source> _sources;
    // Unscaled advance at each (character, pixel size), in pixels.
    std::unordered_map<uint64_t, float> _advances;
};
