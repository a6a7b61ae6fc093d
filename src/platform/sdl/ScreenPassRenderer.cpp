/*
 * Lays full-screen effects over the picture in the bound framebuffer, at present rain on glass.
 * Each Draw walks the screen effects, notes whether a live one asks for the rain, and builds,
 * keeps or drops the shader program to match. The pass is one triangle without vertex data,
 * blended over what is there, with the size and a wrapped clock as its uniforms. Draw leaves
 * blending on and depth testing and culling off, so whatever draws next has to set its own state.
 */
#include "platform/sdl/ScreenPassRenderer.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/ScreenEffect.h"

namespace {

// Effects ask for the pass by exactly this text.
constexpr const char* kRainDropShader = "RainDrop";
// The passes' clock wraps round this often, so that their sums keep their precision in long games.
constexpr double kClockWrapSeconds = 600.0;

// One triangle that covers the screen, made from the vertex number alone.
constexpr const char* kFullScreenVertex = R"(
out vec2 vScreen;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vScreen = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rain seen through a window pane: thin slanted streaks falling in three depths, and round drops that
// gather on the glass, slide down and catch the light; the whole picture a little greyer and bluer. It
// reads nothing of the frame, so it costs one blended pass and no copy.
constexpr const char* kRainDropFragment = R"(
precision highp float;
in vec2 vScreen;
uniform vec2 uScreen;
uniform float uTime;
out vec4 fragColor;

float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453); }

float Streaks(vec2 uv, float columns, float speed, float seed) {
    uv.x += uv.y * 0.18;
    uv.y += uTime * speed;
    vec2 grid = vec2(columns, columns * 0.12);
    vec2 cell = floor(uv * grid);
    vec2 local = fract(uv * grid);
    float random = Hash(cell + seed);
    if (random > 0.35) return 0.0;
    float across = abs(local.x - (0.2 + 0.6 * Hash(cell.yx + seed))) * columns;
    float along = smoothstep(0.0, 0.25, local.y) * smoothstep(1.0, 0.55, local.y);
    return (1.0 - smoothstep(0.0, 2.2, across)) * along;
}

float Drops(vec2 uv, out vec2 shine) {
    vec2 grid = vec2(7.0, 5.0);
    vec2 cell = floor(uv * grid);
    vec2 local = fract(uv * grid) - 0.5;
    float random = Hash(cell * 1.7 + 3.1);
    shine = vec2(0.0);
    if (random > 0.45) return 0.0;
    float slide = fract(uTime * (0.05 + 0.08 * random) + random);
    vec2 centre = vec2((Hash(cell + 9.2) - 0.5) * 0.6, 0.4 - slide * 0.8);
    vec2 offset = (local - centre) * vec2(1.0, 1.25);
    float radius = 0.07 + 0.06 * Hash(cell + 1.3);
    float drop = 1.0 - smoothstep(radius * 0.75, radius, length(offset));
    float trail = (1.0 - smoothstep(0.0, 0.02, abs(local.x - centre.x))) *
                  step(centre.y, local.y) * (1.0 - smoothstep(0.0, 0.35, local.y - centre.y)) * 0.35;
    shine = offset / radius;
    return max(drop, trail);
}

void main() {
    vec2 uv = vec2(vScreen.x * uScreen.x / uScreen.y, vScreen.y);
    float rain = Streaks(uv, 60.0, 1.9, 1.0) * 0.35 + Streaks(uv, 38.0, 1.4, 7.0) * 0.28 +
                 Streaks(uv, 24.0, 1.0, 13.0) * 0.22;
    vec2 shine;
    float drop = Drops(uv, shine);
    float highlight = drop * smoothstep(0.2, 0.9, dot(normalize(shine + 1e-4), vec2(-0.6, 0.8))) *
                      (1.0 - smoothstep(0.3, 1.0, length(shine)));
    vec3 haze = vec3(0.55, 0.62, 0.72);
    // Streaks a shade bluer than the pale floors they cross, so that they read over the light market too.
    vec3 color = mix(haze, vec3(0.70, 0.79, 0.90), clamp(rain * 1.5, 0.0, 1.0));
    color = mix(color, vec3(0.92, 0.96, 1.0), clamp(drop * 0.6 + highlight, 0.0, 1.0));
    float alpha = clamp(0.12 + rain * 1.1 + drop * 0.3 + highlight * 0.4, 0.0, 0.8);
    fragColor = vec4(color, alpha);
}
)";

} // namespace

ScreenPassRenderer::~ScreenPassRenderer() {
    if (_emptyArray) glDeleteVertexArrays(1, &_emptyArray);
}

// Builds the program into a local pointer and moves it into the member only on success, so a
// program in `_rain` is one that can be used. After a failure it returns false at once for the
// rest of this object's life, even if the effect is switched off and on again.
bool ScreenPassRenderer::MakeRainMaterial() {
    if (_rainFailed) return false;
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->Build("rain drops", kFullScreenVertex, kRainDropFragment, error)) {
        Log::Error("Renderer: the rain cannot be drawn: ", error);
        _rainFailed = true;
        return false;
    }
    // A core profile draws nothing without a bound vertex array, even when no attribute is read.
    // It is made once and outlives the program, which may come and go.
    if (!_emptyArray) glGenVertexArrays(1, &_emptyArray);
    _rain = std::move(program);
    return true;
}

void ScreenPassRenderer::Draw(int width, int height, double seconds) {
    bool rainAsked = false;
    for (const ScreenEffect* effect : ScreenEffect::All()) {
        // An effect that is not live, or names no shader, asks for nothing and is not reported.
        if (!effect->isLive() || effect->shader.empty()) continue;
        if (effect->shader == kRainDropShader) {
            rainAsked = true;
        } else if (effect->shader != _reportedUnknown) {
            // Remembering the name keeps the same unknown shader from filling the log frame after
            // frame.
            _reportedUnknown = effect->shader;
            Log::Warning("Renderer: no screen shader called \"", effect->shader,
                         "\"; the frame stays as it is");
        }
    }
    if (!rainAsked) {
        // Switched off: the material goes with it.
        _rain.reset();
        return;
    }
    // Several effects asking for rain still give one pass, since they only set the flag.
    if (!_rain && !MakeRainMaterial()) return;
    _rain->Use();
    // glUniform calls act on the program in use, so Use has to come first. A program may have been
    // rebuilt since the last frame, and its locations are asked for afresh.
    glUniform2f(_rain->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    // The remainder is taken in double, before narrowing to float: 1234.5 seconds become 34.5.
    glUniform1f(_rain->Uniform("uTime"), static_cast<float>(std::fmod(seconds, kClockWrapSeconds)));
    glViewport(0, 0, width, height);
    // The triangle has a depth of its own, and a depth test could hide it behind the world already
    // drawn.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour mixes by the source's alpha, while the alpha channel uses a factor of one so that an
    // opaque target stays opaque: with alpha 0.5 over 1 it gives 0.5 + 0.5 = 1, where the colour's
    // factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(_emptyArray);
    // Vertices 0, 1 and 2 become the corners (0,0), (2,0) and (0,2), in clip space (-1,-1), (3,-1)
    // and (-1,3). The screen is the part of that triangle where vScreen runs from 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}
