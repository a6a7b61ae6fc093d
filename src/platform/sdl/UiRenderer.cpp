/*
 * Turns a draw list into triangles on the CPU and sends them with a single draw call. Create comes
 * first; UpdateAtlas then has to run before Draw for sprites to have a texture. Draw walks the
 * items in list order, sending quads through AddSprite or AddQuad and texts through LayOutCached,
 * which leaves its result in _glyphQuads for AddOutline and the glyph loop. All these paths end in
 * AddQuad, which clips and appends to _vertices. A number in each vertex tells the fragment shader
 * how to colour it, so the kinds can mix freely in one buffer.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/Log.h"
#include "platform/sdl/PngFile.h"

namespace {

// Positions arrive in pixels with y downwards and leave in clip space with y upwards: on a screen
// 800 high, y 0 becomes 1 and y 800 becomes -1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vFill carries the Fill value as a float: 0 plain colour, 1 sprite, 2 glyph. The thresholds lie
// halfway between, so interpolation noise cannot pick the wrong branch. Glyphs take only their
// coverage from the red channel and their colour from the vertex.
constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vFill;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    if (vFill < 0.5) {
        fragColor = vColor;
    } else if (vFill < 1.5) {
        fragColor = texture(uSprites, vUv) * vColor;
    } else {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    }
}
)";

// Frames a text's layout is kept without being drawn.
constexpr uint64_t kCacheSweepFrames = 120;

// Reach of a label's rim, as a share of its pixel size.
constexpr float kOutlineShare = 0.06f;

struct Span {
    float from;
    float to;
};

// The part of [from, to) inside [low, high), and the matching part of [uvFrom, uvTo).
bool Cut(Span& span, Span& uv, float low, float high) {
    // Cutting 0 to 100 with texture 0 to 1 down to 25 to 50 leaves texture 0.25 to 0.5. The
    // texture part is worked out before span is overwritten because it needs the old start. Empty
    // spans return early, which also keeps the division away from zero.
    const float length = span.to - span.from;
    if (length <= 0.0f) return false;
    const float from = std::max(span.from, low);
    const float to = std::min(span.to, high);
    if (to <= from) return false;
    const float uvLength = uv.to - uv.from;
    uv = {uv.from + uvLength * (from - span.from) / length, uv.from + uvLength * (to - span.from) / length};
    span = {from, to};
    return true;
}

} // namespace

// Needs the OpenGL context to be current still. Deleting name 0 is ignored by OpenGL, so this also
// holds when Create failed early.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    if (_spriteTexture) glDeleteTextures(1, &_spriteTexture);
}

bool UiRenderer::Create(std::string& error) {
    if (!_program.Build("interface", kVertex, kFragment, error)) return false;
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The attribute numbers match the layout locations in the vertex shader, and the vertex array
    // remembers them together with the buffer. A change to Vertex has to be carried through here
    // and in the shader.
    SetFloatAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, position), false);
    SetFloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv), false);
    SetFloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color), false);
    SetFloatAttribute(3, 1, sizeof(Vertex), offsetof(Vertex, fill), false);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::PrepareAtlas(const SpriteAtlas& atlas) {
    // A read in flight is the one for this revision: UpdateAtlas takes it in the same frame.
    if (atlas.revision == _atlasRevision || _reading.valid() || atlas.image.empty()) return;
    // The path is copied into the task, so the worker does not depend on the caller's atlas
    // staying unchanged.
    _reading = std::async(std::launch::async, [file = atlas.image] { return PngFile::Read(file); });
}

void UiRenderer::UpdateAtlas(const SpriteAtlas& atlas) {
    if (atlas.revision == _atlasRevision) return;
    // Does nothing when the read is already under way; otherwise it starts here and get() below
    // waits for all of it.
    PrepareAtlas(atlas);
    // Stored before the result is known, so an unreadable image is reported once and not tried
    // again until the revision changes.
    _atlasRevision = atlas.revision;
    // No read is started for an empty path, so there would be no future to take a result from.
    if (atlas.image.empty()) return;
    const auto image = _reading.get();
    if (!image) {
        Log::Warning("Interface: the sprite atlas ", atlas.image.string(),
                     " cannot be read; sprites are drawn in plain colour");
        return;
    }
    if (!_spriteTexture) glGenTextures(1, &_spriteTexture);
    glBindTexture(GL_TEXTURE_2D, _spriteTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    // Only level 0 is uploaded, while OpenGL's default minifying filter expects mipmaps; without
    // this setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _spriteTextureSize = Vector2(static_cast<float>(image->width), static_cast<float>(image->height));
}

void UiRenderer::AddQuad(const ScreenRect& rect, const ScreenRect& uv, const ScreenRect& clip,
                         const Color& color, Fill fill) {
    Span x{rect.x, rect.x + rect.width};
    Span y{rect.y, rect.y + rect.height};
    Span u{uv.x, uv.x + uv.width};
    Span v{uv.y, uv.y + uv.height};
    // Each axis is cut on its own, and a quad with nothing left on either one adds no vertices.
    if (!Cut(x, u, clip.x, clip.x + clip.width) || !Cut(y, v, clip.y, clip.y + clip.height)) return;
    const float kind = static_cast<float>(static_cast<int>(fill));
    const Vertex topLeft{{x.from, y.from}, {u.from, v.from}, color, kind};
    const Vertex topRight{{x.to, y.from}, {u.to, v.from}, color, kind};
    const Vertex bottomLeft{{x.from, y.to}, {u.from, v.to}, color, kind};
    const Vertex bottomRight{{x.to, y.to}, {u.to, v.to}, color, kind};
    _vertices.insert(_vertices.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

void UiRenderer::AddSprite(const UiQuad& quad, const SpriteFrame& frame) {
    const ScreenRect& source = frame.pixels;
    const ScreenRect& target = quad.rect;
    // Borders keep their pixel size unless the quad is too small for them, then shrink
    // together.
    const float horizontal = frame.borderLeft + frame.borderRight;
    const float vertical = frame.borderTop + frame.borderBottom;
    // Borders of 20 and 20 on a target 30 wide shrink by 0.75 to 15 each, leaving no width for the
    // middle column.
    const float shrinkX = horizontal > target.width && horizontal > 0.0f ? target.width / horizontal : 1.0f;
    const float shrinkY = vertical > target.height && vertical > 0.0f ? target.height / vertical : 1.0f;
    const float targetX[] = {target.x, target.x + frame.borderLeft * shrinkX,
                             target.x + target.width - frame.borderRight * shrinkX, target.x + target.width};
    const float targetY[] = {target.y, target.y + frame.borderTop * shrinkY,
                             target.y + target.height - frame.borderBottom * shrinkY,
                             target.y + target.height};
    const float sourceX[] = {source.x, source.x + frame.borderLeft,
                             source.x + source.width - frame.borderRight, source.x + source.width};
    const float sourceY[] = {source.y, source.y + frame.borderTop,
                             source.y + source.height - frame.borderBottom, source.y + source.height};
    // Cells without area are dropped by AddQuad, so a frame without borders costs one quad instead
    // of nine.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const ScreenRect cell{targetX[column], targetY[row], targetX[column + 1] - targetX[column],
                                  targetY[row + 1] - targetY[row]};
            const ScreenRect uv{sourceX[column] / _spriteTextureSize.x, sourceY[row] / _spriteTextureSize.y,
                                (sourceX[column + 1] - sourceX[column]) / _spriteTextureSize.x,
                                (sourceY[row + 1] - sourceY[row]) / _spriteTextureSize.y};
            AddQuad(cell, uv, quad.clip, quad.color, Fill::Sprite);
        }
    }
}

void UiRenderer::AddOutline(const UiText& text) {
    // The glyphs stamped in the rim's colour all around, under the glyphs themselves: a rim
    // without a shader of its own, thick enough for the bold numbers of the HUD.
    const float reach = std::max(1.0f, std::round(text.fontSize * kOutlineShare));
    constexpr int kDirections = 8;
    constexpr float kSteps[kDirections][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (const auto& step : kSteps) {
        const Vector2 shift(step[0] * reach, step[1] * reach);
        for (const GlyphQuad& glyph : _glyphQuads) {
            AddQuad(
                {glyph.min.x + shift.x, glyph.min.y + shift.y, glyph.max.x - glyph.min.x,
                 glyph.max.y - glyph.min.y},
                {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x - glyph.uvMin.x, glyph.uvMax.y - glyph.uvMin.y},
                text.clip, text.outline, Fill::Glyph);
        }
    }
}

void UiRenderer::LayOutCached(const UiText& text) {
    // The key holds what the layout depends on. Colour, outline and clip are left out, so a label
    // that only fades or scrolls under its clip keeps its entry. The part after the text has a
    // fixed length, so two different texts cannot form the same key. Any new input to
    // TextMesher::LayOut has to be added here.
    _cacheKey.assign(text.text);
    const float numbers[] = {text.fontSize, text.box.x, text.box.y, text.box.width, text.box.height};
    _cacheKey.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    _cacheKey.push_back(static_cast<char>(text.align));
    _cacheKey.push_back(static_cast<char>(text.verticalAlign));
    _cacheKey.push_back(text.wrap ? 1 : 0);
    if (auto found = _textCache.find(_cacheKey); found != _textCache.end()) {
        found->second.lastFrame = _frame;
        _glyphQuads = found->second.quads;
        return;
    }
    // LayOut appends, so the glyphs of the previous text must go first.
    _glyphQuads.clear();
    _mesher.LayOut(text, true, _glyphQuads);
    // A layout that missed glyphs (a full atlas) is made again next frame.
    if (!_glyphs.full()) _textCache[_cacheKey] = CachedText{_glyphQuads, _frame};
}

void UiRenderer::Draw(const UiDrawList& list, const SpriteAtlas& atlas, int width, int height) {
    _vertices.clear();
    ++_frame;
    // Cached quads hold texture coordinates into the glyph atlas, which stop being valid once its
    // generation changes.
    if (_glyphs.generation() != _cacheGeneration) {
        _textCache.clear();
        _cacheGeneration = _glyphs.generation();
    }
    // Texts not drawn for a while (a closed menu, a number that changed) are let go.
    if (_frame % kCacheSweepFrames == 0) {
        for (auto entry = _textCache.begin(); entry != _textCache.end();) {
            // At frame 240 a text last drawn at 119 goes, while one last drawn at 120 stays until
            // the sweep at 360. Adding to lastFrame instead of subtracting from _frame avoids
            // unsigned wraparound in the first frames.
            entry = entry->second.lastFrame + kCacheSweepFrames < _frame ? _textCache.erase(entry)
                                                                         : std::next(entry);
        }
    }
    const ScreenRect noTexture{0.0f, 0.0f, 0.0f, 0.0f};
    for (const auto& item : list.items) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) {
            // A quad without a sprite name, with a name the atlas lacks, or drawn while no texture
            // is loaded falls back to plain colour.
            const auto frame = quad->sprite.empty() || !_spriteTexture ? atlas.frames.end()
                                                                       : atlas.frames.find(quad->sprite);
            if (frame != atlas.frames.end()) {
                AddSprite(*quad, frame->second);
            } else {
                AddQuad(quad->rect, noTexture, quad->clip, quad->color, Fill::Color);
            }
        } else if (const auto* text = std::get_if<UiText>(&item)) {
            LayOutCached(*text);
            // Added before the glyphs because later triangles blend over earlier ones; a fully
            // transparent rim is skipped, saving eight quads per glyph.
            if (text->outline.a > 0.0f) AddOutline(*text);
            for (const GlyphQuad& glyph : _glyphQuads) {
                AddQuad({glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y},
                        {glyph.uvMin.x, glyph.uvMin.y, glyph.uvMax.x - glyph.uvMin.x,
                         glyph.uvMax.y - glyph.uvMin.y},
                        text->clip, text->color, Fill::Glyph);
            }
        }
    }
    if (_vertices.empty()) return;
    // The interface covers the world in list order, whatever depth was written before. These
    // switches and the blend mode stay set after Draw returns.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half alpha over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    // Without a sprite texture no vertex asks for one, so the glyph texture merely keeps the unit
    // filled.
    glBindTexture(GL_TEXTURE_2D, _spriteTexture ? _spriteTexture : _glyphs.texture());
    glUniform1i(_program.Uniform("uSprites"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphs.texture());
    glUniform1i(_program.Uniform("uGlyphs"), 1);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Replaces the whole buffer each frame, so its size follows the vertex count and the driver
    // need not wait for the previous contents to be drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // UpdateAtlas binds its texture without choosing a unit, so unit 0 is made active again.
    glActiveTexture(GL_TEXTURE0);
}
