/*
 * Load opens an ordered chain of FreeType faces, and Find maps a character to the first face with
 * a glyph for it. Advance and Rasterize both go through Find and LoadGlyph, so measuring and
 * drawing agree on font, size and hinting. A face has one current size and one glyph slot, so
 * whatever is needed from the slot must be taken before the next load on that face.
 */
#include "platform/fonts/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fontconfig/fontconfig.h>

#include "platform/Log.h"

namespace {

// What each link of the chain is asked of fontconfig, and a character the font must have
// for the link to count (fontconfig always answers with something).
struct FontWish {
    const char* pattern;
    char32_t mustHave;
};
// The order here is the fallback order. The generic entries cover systems without the named
// families; if they lead to a face that is already in the chain, Open does not add it twice.
constexpr FontWish kWishes[] = {
    {"DejaVu Sans:bold", U'A'},
    {"Noto Sans CJK SC:bold", U'\u4E2D'},
    {"sans-serif:bold:lang=ru", U'\u0416'},
    {"sans-serif:bold:lang=zh-cn", U'\u4E2D'},
};
constexpr const char* kFontVariable = "AISLES_FONT";
constexpr int kSmallestPixelSize = 4;
constexpr int kLargestPixelSize = 256;
// linearHoriAdvance is in 16.16 fixed point, so 786432 reads as 12 pixels.
constexpr float kFixedPointOne = 65536.0f;
// Light hinting keeps the letter shapes and only snaps heights, which reads best at the
// sizes the game uses, and it leaves the advances unchanged.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

std::optional<std::pair<std::string, int>> Match(const FontWish& wish) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wish.pattern));
    if (!pattern) return std::nullopt;
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::pair<std::string, int>> found;
    FcChar8* file = nullptr;
    int index = 0;
    FcCharSet* characters = nullptr;
    // file and characters point into match, so the path is copied into a string before match is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
        FcCharSetHasChar(characters, wish.mustHave)) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    }
    FcPatternDestroy(match);
    return found;
}

uint64_t AdvanceKey(char32_t codePoint, int pixelSize) {
    // Advance passes sizes of at most 256, which fit the low 16 bits and cannot run into the
    // character: U+0041 at 20 pixels gives 0x410014.
    return (static_cast<uint64_t>(codePoint) << 16) | static_cast<uint64_t>(pixelSize);
}

} // namespace

FontLibrary::~FontLibrary() {
    // Faces go first, because FT_Done_FreeType destroys those still open and would leave these
    // pointers dangling.
    for (FT_Face face : _faces)
        FT_Done_Face(face);
    if (_library) FT_Done_FreeType(_library);
}

bool FontLibrary::Load(std::string& error) {
    if (FT_Init_FreeType(&_library) != 0) {
        // Null tells the destructor that there is no library to close.
        _library = nullptr;
        error = "FreeType cannot start";
        return false;
    }
    // The system's fonts still follow a font named here, for the characters it lacks. An empty
    // value counts as unset.
    if (const char* path = std::getenv(kFontVariable); path && *path) {
        if (!Open(path, 0))
            Log::Warning("Fonts: ", kFontVariable, "=", path, " cannot be opened; using the system's");
    }
    if (FcInit()) {
        for (const auto& wish : kWishes) {
            // A wish that finds nothing, or whose file will not open, is passed over; only a chain
            // left empty is an error.
            if (auto found = Match(wish)) Open(found->first, found->second);
        }
        // fontconfig only finds the files; once they are open it need hold nothing for the
        // rest of the run (left alone, it keeps allocations that leak checkers report).
        FcFini();
    } else {
        Log::Warning("Fonts: fontconfig cannot start");
    }
    if (_faces.empty()) {
        error =
            "no font found (install fonts-dejavu-core and fonts-noto-cjk, or set AISLES_FONT to a font file)";
        return false;
    }
    return true;
}

bool FontLibrary::Open(const std::string& file, int index) {
    // The index belongs in the name because one collection file can hold several faces.
    const std::string name = file + "#" + std::to_string(index);
    if (std::find(_files.begin(), _files.end(), name) != _files.end()) return true;
    FT_Face face = nullptr;
    if (FT_New_Face(_library, file.c_str(), index, &face) != 0) return false;
    // LineHeight and Ascender divide by units_per_EM, which only scalable fonts define.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return false;
    }
    // Both lists grow together, so _files[i] names _faces[i].
    _faces.push_back(face);
    _files.push_back(name);
    return true;
}

FontLibrary::Source FontLibrary::Find(char32_t codePoint) {
    if (auto known = _sources.find(codePoint); known != _sources.end()) return known->second;
    // FreeType uses glyph 0 both for "not in this font" and for the missing-glyph box, so this
    // default needs no flag. It names face 0, so callers must make sure the chain is not empty.
    Source source{0, 0};
    for (size_t i = 0; i < _faces.size(); ++i) {
        if (FT_UInt glyph = FT_Get_Char_Index(_faces[i], codePoint)) {
            source = Source{i, glyph};
            break;
        }
    }
    // Misses are remembered too, so the chain is searched once per character.
    _sources.emplace(codePoint, source);
    return source;
}

int FontLibrary::PixelSizeFor(float fontSize) {
    // 14.4 becomes 14 and 14.5 becomes 15; a size of 2 is raised to 4.
    return std::clamp(static_cast<int>(std::lround(fontSize)), kSmallestPixelSize, kLargestPixelSize);
}

bool FontLibrary::LoadGlyph(const Source& source, int pixelSize) {
    FT_Face face = _faces[source.face];
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
           FT_Load_Glyph(face, source.glyph, kLoadFlags) == 0;
}

float FontLibrary::Advance(char32_t codePoint, float fontSize) {
    // Control characters, line feeds among them, take no width.
    if (_faces.empty() || codePoint < U' ') return 0.0f;
    const int pixelSize = PixelSizeFor(fontSize);
    const uint64_t key = AdvanceKey(codePoint, pixelSize);
    auto known = _advances.find(key);
    if (known == _advances.end()) {
        const Source source = Find(codePoint);
        // A glyph that fails to load is cached with zero width and not tried again.
        float advance = 0.0f;
        if (LoadGlyph(source, pixelSize)) {
            advance = static_cast<float>(_faces[source.face]->glyph->linearHoriAdvance) / kFixedPointOne;
        }
        known = _advances.emplace(key, advance).first;
    }
    // The cached advance belongs to the whole pixel size: 7 pixels at 14 become 7.2 for a font
    // size of 14.4.
    return known->second * fontSize / static_cast<float>(pixelSize);
}

float FontLibrary::LineHeight(float fontSize) {
    if (_faces.empty()) return fontSize;
    const FT_Face face = _faces.front();
    // Font units to pixels: a height of 2400 at 2000 units per em gives 24 for size 20. Only the
    // first face counts, so lines are equally high whichever font supplies their characters.
    return static_cast<float>(face->height) / static_cast<float>(face->units_per_EM) * fontSize;
}

float FontLibrary::Ascender(float fontSize) const {
    if (_faces.empty()) return fontSize;
    const FT_Face face = _faces.front();
    return static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM) * fontSize;
}

std::optional<GlyphBitmap> FontLibrary::Rasterize(char32_t codePoint, int pixelSize) {
    if (_faces.empty()) return std::nullopt;
    const Source source = Find(codePoint);
    if (!LoadGlyph(source, pixelSize)) return std::nullopt;
    FT_GlyphSlot slot = _faces[source.face]->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.pixels.resize(static_cast<size_t>(glyph.width) * glyph.height);
    // The bitmap belongs to the face's slot, so its bytes are copied out. Rows there lie pitch
    // bytes apart, which may be more than the width, while pixels is packed tightly.
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width,
                  glyph.pixels.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    return glyph;
}
