/*
 * Draws a frame of the 3D world with OpenGL in a fixed order: sun shadows into a depth map, then
 * lit meshes, then blended glows, particles and text labels. Live meshes are first sorted into
 * groups by shape and detail and uploaded as one instance buffer, which the shadow pass and the
 * mesh pass both read. The same light matrix fills the shadow map and looks it up, so the two
 * passes must share it within a frame. Create has to succeed before the first Draw, and both need
 * a current GL context.
 */
#include "platform/sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/TextLabel.h"
#include "platform/TextMeasurer.h"

namespace {

// The light of a sunny morning: a warm sun from the left of the market's usual view, a
// little towards the camera, so that tops are bright, fronts half lit and shadows fall to
// the right; a pale sky and a soft bounce from the ground, so that shade is never black
// and the colours of the templates read as they were picked.
const Vector3 kTowardsSun = glm::normalize(Vector3(-0.71f, 0.95f, 0.5f));
const Vector3 kSunColor(1.0f, 0.86f, 0.68f);
const Vector3 kSkyColor(0.50f, 0.52f, 0.58f);
const Vector3 kGroundColor(0.34f, 0.28f, 0.22f);
// The share of sunlight a full shadow takes away: a shadowed face keeps 1 - 0.78 = 0.22 of its
// sun, plus all of its ambient light.
constexpr float kShadowDarkness = 0.78f;

// Brightness of a linear colour as the eye weighs it, green most and blue least; LightingFor uses
// it to compare two ambient lights by one number.
float Luminance(const Vector3& color) {
    return glm::dot(color, Vector3(0.2126f, 0.7152f, 0.0722f));
}

constexpr int kShadowMapSize = 1024;
// Shadows are fitted around what the camera sees between the ground and this height.
constexpr float kShadowCeiling = 8.0f;
// Casters outside the view (towards the sun) still throw shadows into it.
constexpr float kShadowReachTowardsSun = 60.0f;
constexpr float kShadowMargin = 2.0f;
constexpr float kLargestShadowHalfExtent = 200.0f;
constexpr float kSteepestGroundRay = 0.05f;
// Slope and constant parts of the glPolygonOffset used while the shadow map is drawn; positive
// values store casters slightly farther from the sun, so that lit faces do not shadow themselves.
constexpr GLfloat kShadowSlopeOffset = 2.0f;
constexpr GLfloat kShadowConstantOffset = 4.0f;

// The default view, for scenes that bring no camera.
constexpr float kDefaultPitchDegrees = 50.0f;
constexpr float kDefaultYawDegrees = 45.0f;
constexpr float kDefaultDistance = 60.0f;
constexpr float kDefaultSize = 12.0f;
constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultFar = 200.0f;

// A halo twice as wide as the glowing shape, faint enough to read as light, not paint.
constexpr float kGlowScale = 2.2f;
constexpr float kGlowAlpha = 0.55f;
// Particles fade out over the last part of their life instead of popping away.
constexpr float kParticleFadeStart = 0.6f;
// Reach of a world label's outline, as a share of its pixel size.
constexpr float kOutlineShare = 0.09f;
// The outline samples the glyph texture around each pixel, so its reach is held half a texel short
// of the atlas margin, however large the text.
constexpr float kLargestOutlineTexels = static_cast<float>(GlyphAtlas::kMargin) - 0.5f;
constexpr GLfloat kLabelOffsetFactor = -1.0f;
constexpr GLfloat kLabelOffsetUnits = -4.0f;

// Locations 0 and 1 advance per vertex and 2 to 7 per instance; they must match the attribute
// numbers in Create and BindInstances. The shadow coordinate is mapped from -1..1 to 0..1 on all
// three axes, which relies on the projection that FitShadow builds.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmissive;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec3 vLinearColor;
out float vEmissive;
out vec3 vShadowCoord;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose up to a scale, from three cross products (a per-vertex inverse is dear);
    // a mirroring model turns it inside out, which the determinant's sign undoes.
    mat3 linear = mat3(model);
    mat3 cofactors = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
    vNormal = cofactors * aNormal * sign(dot(linear[0], cofactors[0]));
    // Lighting works in linear light; the colour is one per shape, so it is converted here
    // and not for every pixel.
    vLinearColor = pow(aColor.rgb, vec3(2.2));
    vEmissive = aEmissive;
    vec4 light = uLightViewProjection * world;
    vShadowCoord = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Emissive shapes skip lighting and are only brightened. For the others, Sunlit averages four
// comparisons around the point and counts everything outside the map as lit. Its bias grows as a
// face turns from the sun, from half a texel width when facing it to two when edge-on. Faces
// turned away get no sun and need no lookup. Ambient light blends from uGroundShade on a face
// looking straight down to full strength on one looking up; a wall gets the middle of the two.
constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vLinearColor;
in float vEmissive;
in vec3 vShadowCoord;
uniform vec3 uTowardsSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGroundShade;
uniform float uSunStrength;
uniform float uShadowDarkness;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 ToScreen(vec3 color) { return pow(color, vec3(1.0 / 2.2)); }

float Sunlit(float facing) {
    if (vShadowCoord.x <= 0.0 || vShadowCoord.x >= 1.0 || vShadowCoord.y <= 0.0 || vShadowCoord.y >= 1.0 ||
        vShadowCoord.z >= 1.0) {
        return 1.0;
    }
    float bias = uShadowTexel * (0.5 + 1.5 * (1.0 - facing));
    float depth = vShadowCoord.z - bias;
    float step = uShadowTexel * 1.25;
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-step, -step), depth));
    lit += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(step, -step), depth));
    lit += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-step, step), depth));
    lit += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(step, step), depth));
    return lit * 0.25;
}

void main() {
    vec3 albedo = vLinearColor;
    if (vEmissive > 0.5) {
        fragColor = vec4(ToScreen(min(albedo * 1.25 + 0.05, vec3(1.0))), 1.0);
        return;
    }
    vec3 normal = normalize(vNormal);
    float facing = dot(normal, uTowardsSun);
    float sun = facing > 0.0 ? facing * mix(1.0 - uShadowDarkness, 1.0, Sunlit(facing)) : 0.0;
    vec3 ambient = uAmbient * mix(uGroundShade, vec3(1.0), normal.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uSunColor * (sun * uSunStrength));
    fragColor = vec4(ToScreen(color), 1.0);
}
)";

// Uses the same locations for position and model matrix as the mesh shader, so BindInstances and
// the mesh vertex arrays serve both passes. Normal, colour and emissive stay bound but unread.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The colour goes nowhere, since the shadow framebuffer has no colour buffer; only the depth is
// kept.
constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Corners run from -1 to 1, so the size in w is halved to make it the full width of the square in
// world units. uRight and uUp are the camera's axes, which turn each square to face the view.
constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 position = aCentreAndSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCentreAndSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

// With uGlow set, opacity falls with the square of the distance from the rim: full in the centre,
// 0.25 halfway out and nothing at radius 1, so the square's corners are discarded.
constexpr const char* kSpriteFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform float uGlow;
out vec4 fragColor;
void main() {
    float radius = length(vCorner);
    float falloff = 1.0 - clamp(radius, 0.0, 1.0);
    float alpha = uGlow > 0.5 ? falloff * falloff : smoothstep(1.0, 0.72, radius);
    if (alpha <= 0.003) discard;
    fragColor = vec4(vColor.rgb, vColor.a * alpha);
}
)";

constexpr const char* kLabelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aOutlineReach;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out float vReach;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vReach = aOutlineReach;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The outline is the highest glyph coverage among the pixel and eight samples around it; the
// diagonal ones are shortened by 0.7071 so that the rim is equally wide in all directions. The
// fill lies over the rim: with fill 0.5, rim 1 and opaque colours, each contributes 0.5 and the
// result is opaque. Dividing by alpha gives back a plain colour for the SRC_ALPHA blending in
// DrawLabels. A fading label colour fades its outline too.
constexpr const char* kLabelFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in float vReach;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    float fill = texture(uGlyphs, vUv).r;
    float rim = fill;
    const float diagonal = 0.7071;
    rim = max(rim, texture(uGlyphs, vUv + vec2(vReach, 0.0)).r);
    rim = max(rim, texture(uGlyphs, vUv - vec2(vReach, 0.0)).r);
    rim = max(rim, texture(uGlyphs, vUv + vec2(0.0, vReach)).r);
    rim = max(rim, texture(uGlyphs, vUv - vec2(0.0, vReach)).r);
    rim = max(rim, texture(uGlyphs, vUv + vec2(vReach, vReach) * diagonal).r);
    rim = max(rim, texture(uGlyphs, vUv - vec2(vReach, vReach) * diagonal).r);
    rim = max(rim, texture(uGlyphs, vUv + vec2(vReach, -vReach) * diagonal).r);
    rim = max(rim, texture(uGlyphs, vUv - vec2(vReach, -vReach) * diagonal).r);
    float fillAlpha = fill * vColor.a;
    float rimAlpha = rim * vOutline.a * vColor.a * (1.0 - fillAlpha);
    float alpha = fillAlpha + rimAlpha;
    if (alpha <= 0.003) discard;
    fragColor = vec4((vColor.rgb * fillAlpha + vOutline.rgb * rimAlpha) / alpha, alpha);
}
)";

// Where a view ray meets the level plane at `height`, for FitShadow. From a height of 46 with
// direction.y -0.766, the ground at 0 lies about 60 along the ray.
Vector3 GroundPoint(const Ray& ray, float height, float farthest) {
    // A nearly level ray would divide by almost zero and meet the plane absurdly far off, if at
    // all, so it simply ends at the farthest distance.
    if (std::abs(ray.direction.y) < kSteepestGroundRay) return ray.origin + ray.direction * farthest;
    // A plane behind the ray gives a negative distance, which becomes 0 and so the ray's origin;
    // one beyond the view stops at `farthest`.
    const float distance = std::clamp((height - ray.origin.y) / ray.direction.y, 0.0f, farthest);
    return ray.origin + ray.direction * distance;
}

} // namespace

// Keeps a reference to the glyph atlas, which must therefore outlive the renderer. The buffers,
// arrays and textures stay 0 until Create makes them.
WorldRenderer::WorldRenderer(FontLibrary& fonts, GlyphAtlas& glyphs)
    : _glyphs(glyphs), _mesher(fonts, glyphs) {}

// Needs the GL context to be still current. Handles that Create never reached are 0, which the
// glDelete calls ignore, so a failed Create needs no special case.
WorldRenderer::~WorldRenderer() {
    for (auto& batch : _batches) {
        glDeleteVertexArrays(1, &batch.vertexArray);
        glDeleteBuffers(1, &batch.vertices);
    }
    const GLuint buffers[] = {_instanceBuffer, _spriteCorners, _spriteBuffer, _labelBuffer};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {_spriteArray, _labelArray};
    glDeleteVertexArrays(2, arrays);
    glDeleteFramebuffers(1, &_shadowBuffer);
    glDeleteTextures(1, &_shadowTexture);
}

OrthographicProjection WorldRenderer::DefaultView(const Vector2& screen) {
    // Pitch is applied first and yaw second; the other way round the view would roll. Forward
    // comes out near (0.45, -0.77, 0.45), so the camera stands at about (-27, 46, -27) and looks
    // at the origin.
    const Quaternion rotation = glm::angleAxis(glm::radians(kDefaultYawDegrees), Vector3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(kDefaultPitchDegrees), Vector3(1, 0, 0));
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    return OrthographicProjection(-forward * kDefaultDistance, rotation, kDefaultSize, kDefaultNear,
                                  kDefaultFar, screen);
}

// Call once: a second call would overwrite the handles that the destructor has to delete. On
// failure the renderer must not be drawn with, but can be destroyed.
bool WorldRenderer::Create(std::string& error) {
    if (!_meshProgram.Build("meshes", kMeshVertex, kMeshFragment, error) ||
        !_shadowProgram.Build("shadows", kShadowVertex, kShadowFragment, error) ||
        !_spriteProgram.Build("particles", kSpriteVertex, kSpriteFragment, error) ||
        !_labelProgram.Build("labels", kLabelVertex, kLabelFragment, error)) {
        return false;
    }
    glGenBuffers(1, &_instanceBuffer);
    for (size_t i = 0; i < _batches.size(); ++i) {
        PrimitiveBatch& batch = _batches[i];
        // The index is taken apart the way CollectMeshes puts it together: with three details per
        // shape, batch 7 would be shape 2, detail 1. Both must change together.
        const auto vertices =
            PrimitiveMesh::Build(static_cast<Primitive>(i / PrimitiveMesh::kDetails),
                                 static_cast<PrimitiveMesh::Detail>(i % PrimitiveMesh::kDetails));
        batch.vertexCount = static_cast<GLsizei>(vertices.size());
        glGenVertexArrays(1, &batch.vertexArray);
        glBindVertexArray(batch.vertexArray);
        glGenBuffers(1, &batch.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, batch.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        // Only the per-vertex attributes are fixed here. The instance attributes depend on where a
        // group starts in the frame's buffer, so BindInstances sets them before each draw.
        SetFloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
        SetFloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
    }

    // Two triangles that cover the square from -1 to 1; DrawSprites draws these six vertices once
    // per sprite.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &_spriteArray);
    glBindVertexArray(_spriteArray);
    glGenBuffers(1, &_spriteCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    SetFloatAttribute(0, 2, 2 * sizeof(float), 0, false);
    glGenBuffers(1, &_spriteBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    // The vertex array remembers _spriteBuffer as the source of these attributes, so DrawSprites
    // can refill the buffer every time without pointing at it again.
    SetFloatAttribute(1, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, centreAndSize), true);
    SetFloatAttribute(2, 4, sizeof(SpriteInstance), offsetof(SpriteInstance, color), true);

    glGenVertexArrays(1, &_labelArray);
    glBindVertexArray(_labelArray);
    glGenBuffers(1, &_labelBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _labelBuffer);
    SetFloatAttribute(0, 3, sizeof(LabelVertex), offsetof(LabelVertex, position), false);
    SetFloatAttribute(1, 2, sizeof(LabelVertex), offsetof(LabelVertex, uv), false);
    SetFloatAttribute(2, 4, sizeof(LabelVertex), offsetof(LabelVertex, color), false);
    SetFloatAttribute(3, 4, sizeof(LabelVertex), offsetof(LabelVertex, outline), false);
    SetFloatAttribute(4, 1, sizeof(LabelVertex), offsetof(LabelVertex, outlineReach), false);
    glBindVertexArray(0);

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // Only allocates the map; its contents are undefined until the first clear, which is why
    // _shadowMapEmpty starts as false.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a texture lookup return the result of a comparison instead of a depth, as
    // sampler2DShadow requires: 1 where the point is no farther from the sun than the stored
    // caster, 0 behind it. Linear filtering then blends neighbouring results and softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer holds depth alone, so colour drawing and reading are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, on success and failure alike, not the one that was
    // bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map cannot be created";
        return false;
    }
    return true;
}

// Fills _batches and the instance buffer for the frame, so it must run before DrawShadows and
// DrawMeshes. pixelsPerUnit turns world sizes into screen sizes for the choice of detail.
void WorldRenderer::CollectMeshes(float pixelsPerUnit) {
    _instances.clear();
    // Grouped by shape and detail, shadow casters first within each group, so that one draw
    // call per group covers each pass.
    for (size_t i = 0; i < _batches.size(); ++i) {
        _casters[i].clear();
        _others[i].clear();
    }
    for (MeshRenderer* mesh : MeshRenderer::All()) {
        if (!mesh->isLive()) continue;
        const glm::mat4 model = mesh->transform()->localToWorldMatrix();
        // The lengths of the first three matrix columns are the scales along the shape's own axes,
        // parents included. A scale of (2, 1, 3) on a shape of unit size 1 at 40 pixels per unit
        // counts as 120 pixels.
        const float largestSide = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                                            glm::length(Vector3(model[2]))}) *
                                  PrimitiveMesh::UnitSize(mesh->primitive);
        const auto detail = PrimitiveMesh::DetailFor(largestSide * pixelsPerUnit);
        const size_t group =
            static_cast<size_t>(mesh->primitive) * PrimitiveMesh::kDetails + static_cast<size_t>(detail);
        // An emissive shape casts no shadow, even with castShadows set: it is itself a source of
        // light.
        auto& list = mesh->castShadows && !mesh->emissive ? _casters[group] : _others[group];
        list.push_back({model, mesh->color, mesh->emissive ? 1.0f : 0.0f});
    }
    for (size_t i = 0; i < _batches.size(); ++i) {
        PrimitiveBatch& batch = _batches[i];
        // Groups lie end to end: if group 0 has 2 casters and 3 others, its count is 5 and group 1
        // starts at 5. The shadow pass draws the first `casters` instances of a group, the mesh
        // pass all `count` of them.
        batch.first = _instances.size();
        batch.casters = _casters[i].size();
        batch.count = _casters[i].size() + _others[i].size();
        _instances.insert(_instances.end(), _casters[i].begin(), _casters[i].end());
        _instances.insert(_instances.end(), _others[i].begin(), _others[i].end());
    }
    // Replaced whole every frame. With no meshes it is empty, and both passes then skip every
    // group.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshInstance)),
                 _instances.data(), GL_STREAM_DRAW);
}

// Points a shape's vertex array at its group's part of the instance buffer. The array must be
// bound first, because attribute pointers are stored in the bound array; it is left bound for the
// draw call that follows.
void WorldRenderer::BindInstances(const PrimitiveBatch& batch) const {
    glBindVertexArray(batch.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // No base-instance draws in GLES 3: the instance attributes point at the group instead.
    const size_t base = batch.first * sizeof(MeshInstance);
    // A mat4 attribute takes four locations, one per column, here 2 to 5.
    for (GLuint column = 0; column < 4; ++column) {
        SetFloatAttribute(2 + column, 4, sizeof(MeshInstance),
                          base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4), true);
    }
    SetFloatAttribute(6, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, color), true);
    SetFloatAttribute(7, 1, sizeof(MeshInstance), base + offsetof(MeshInstance, emissive), true);
}

// Builds the matrix from world to shadow map: a view along the sunlight and a box around the part
// of the world on screen, so that the map's texels are spent on what can be seen.
glm::mat4 WorldRenderer::FitShadow(const OrthographicProjection& view) const {
    // The corners of what the camera sees, on the ground and at the ceiling height.
    const Vector2 screen = view.screenSize();
    const Vector2 corners[] = {{0.0f, 0.0f}, {screen.x, 0.0f}, {0.0f, screen.y}, {screen.x, screen.y}};
    // A view ray is followed no farther than the depth of the view, since nothing beyond the far
    // plane is drawn.
    const float farthest = view.farPlane() - view.nearPlane();
    std::vector<Vector3> points;
    for (const Vector2& corner : corners) {
        const Ray ray = view.ScreenPointToRay(corner);
        for (const float height : {0.0f, kShadowCeiling})
            points.push_back(GroundPoint(ray, height, farthest));
    }
    Vector3 centre(0.0f);
    for (const Vector3& point : points)
        centre += point / static_cast<float>(points.size());
    // lookAt needs an up vector that is not parallel to the view direction, so a sun almost
    // overhead would switch to the z axis. The present sun has a y of about 0.74 and uses the y
    // axis.
    const Vector3 up = std::abs(kTowardsSun.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The eye stands one unit from the centre towards the sun. Only the direction matters, as the
    // projection is orthographic; z grows away from the sun.
    const glm::mat4 lightView = glm::lookAtLH(centre + kTowardsSun, centre, up);
    // Starts inside out, lowest at the largest float and highest at the smallest, so that the
    // first point sets both.
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const Vector3& point : points) {
        const Vector3 inLight = Vector3(lightView * glm::vec4(point, 1.0f));
        low = glm::min(low, inLight);
        high = glm::max(high, inLight);
    }
    // The limit keeps a nearly level view from stretching the map towards the horizon: no side
    // exceeds 400 units, so a texel covers at most 400 / 1024, about 0.39 units.
    low = glm::max(low - kShadowMargin, Vector3(-kLargestShadowHalfExtent));
    high = glm::min(high + kShadowMargin, Vector3(kLargestShadowHalfExtent));
    // Whole texel steps, so that shadow edges do not crawl while the camera pans.
    const float texel = std::max(high.x - low.x, high.y - low.y) / kShadowMapSize;
    low = Vector3(std::floor(low.x / texel) * texel, std::floor(low.y / texel) * texel, low.z);
    // Both sides span the full 1024 texels of the longer one, so the box is square: 51.2 units
    // give texels of 0.05 both ways.
    high = Vector3(low.x + texel * kShadowMapSize, low.y + texel * kShadowMapSize, high.z);
    // The near side moves towards the sun to take in casters outside the view. The _NO form gives
    // depths from -1 to 1, as GL clips them and as the mesh shader expects.
    return glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z - kShadowReachTowardsSun, high.z) * lightView;
}

// Expects depth testing and depth writes to be on, as Draw sets them. When it draws or clears, it
// leaves the shadow framebuffer and viewport bound, so Draw has to set its own again.
void WorldRenderer::DrawShadows(const glm::mat4& lightViewProjection) {
    size_t casters = 0;
    for (const PrimitiveBatch& batch : _batches)
        casters += batch.casters;
    // Clearing the map is a large share of a software-drawn frame; an empty map stays empty.
    if (casters == 0 && _shadowMapEmpty) return;
    // After the last caster disappears, one more pass still clears the map; otherwise the old
    // shadows would stay. From then on the early return holds, and a cleared map reads as lit
    // everywhere, whatever the light matrix.
    _shadowMapEmpty = casters == 0;
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowBuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowSlopeOffset, kShadowConstantOffset);
    _shadowProgram.Use();
    glUniformMatrix4fv(_shadowProgram.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    for (const PrimitiveBatch& batch : _batches) {
        if (batch.casters == 0) continue;
        BindInstances(batch);
        // Casters come first in their group, so a shorter instance count is enough to leave out
        // the others.
        glDrawArraysInstanced(GL_TRIANGLES, 0, batch.vertexCount, static_cast<GLsizei>(batch.casters));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Chooses ambient light, underside shade and sun strength, all for the linear light of the mesh
// shader.
WorldRenderer::Lighting WorldRenderer::LightingFor(const RenderSettings& settings) {
    // The shader multiplies ambient by this shade, so with the default sky a face looking straight
    // down gets exactly kGroundColor: red is 0.50 × 0.68 = 0.34.
    const Vector3 groundShade = kGroundColor / kSkyColor;
    if (!settings.ambientLight) return {kSkyColor, groundShade, 1.0f};
    // The setting is a screen colour and is made linear with the same 2.2 as the mesh colours. Its
    // shade of 1 below lights all sides alike.
    const Vector3 ambient = glm::pow(Vector3(*settings.ambientLight), Vector3(2.2f));
    // A stronger ambient lifts the shade; the sun gives way so that a sunlit top reads as bright as ever.
    const float topFacing = kTowardsSun.y;
    // Solves for the sun that keeps ambient plus sun on a level top at the default sum, about 0.52
    // + 0.74 = 1.26, leaving the sun's tint aside. White ambient has luminance 1, which leaves
    // (1.26 - 1) / 0.74, about 0.35. An ambient brighter than the whole sum gives 0.
    const float sunStrength =
        std::max(0.0f, (Luminance(kSkyColor) + topFacing - Luminance(ambient)) / topFacing);
    // An ambient darker than the default sky would ask for a sun above 1; the cap lets such a
    // scene be darker instead.
    return {ambient, Vector3(1.0f), std::min(sunStrength, 1.0f)};
}

void WorldRenderer::DrawMeshes(const OrthographicProjection& view, const glm::mat4& lightViewProjection,
                               const RenderSettings& settings) {
    _meshProgram.Use();
    glUniformMatrix4fv(_meshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection()));
    glUniformMatrix4fv(_meshProgram.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    glUniform3fv(_meshProgram.Uniform("uTowardsSun"), 1, glm::value_ptr(kTowardsSun));
    // The scene's sun tints the morning light: grey under rain clouds.
    const Vector3 sunColor = kSunColor * Vector3(Light::SunTint());
    glUniform3fv(_meshProgram.Uniform("uSunColor"), 1, glm::value_ptr(sunColor));
    const Lighting lighting = LightingFor(settings);
    glUniform3fv(_meshProgram.Uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(_meshProgram.Uniform("uGroundShade"), 1, glm::value_ptr(lighting.groundShade));
    glUniform1f(_meshProgram.Uniform("uSunStrength"), lighting.sunStrength);
    glUniform1f(_meshProgram.Uniform("uShadowDarkness"), kShadowDarkness);
    // One texel in texture coordinates, the unit for both the bias and the sample spacing in the
    // shader.
    glUniform1f(_meshProgram.Uniform("uShadowTexel"), 1.0f / kShadowMapSize);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glUniform1i(_meshProgram.Uniform("uShadowMap"), 0);
    for (const PrimitiveBatch& batch : _batches) {
        if (batch.count == 0) continue;
        BindInstances(batch);
        // Casters are drawn here too, along with the rest of their group: they are visible shapes
        // as well as sources of shadow.
        glDrawArraysInstanced(GL_TRIANGLES, 0, batch.vertexCount, static_cast<GLsizei>(batch.count));
    }
}

void WorldRenderer::CollectGlows() {
    _glows.clear();
    for (MeshRenderer* mesh : MeshRenderer::All()) {
        if (!mesh->emissive || !mesh->isLive()) continue;
        // A mirrored shape has a negative scale, which would otherwise lose against the other
        // sides or turn the size negative.
        const Vector3 scale = glm::abs(mesh->transform()->lossyScale());
        // The halo is round, so the longest side decides: a scale of (1, 2, 1) gives a halo 4.4
        // units wide.
        const float size = std::max({scale.x, scale.y, scale.z}) * kGlowScale;
        _glows.push_back({glm::vec4(mesh->transform()->position(), size),
                          Color(Vector3(mesh->color), mesh->color.a * kGlowAlpha)});
    }
}

void WorldRenderer::CollectParticles() {
    _particles.clear();
    for (ParticleEmitter* emitter : ParticleEmitter::All()) {
        // A lifetime of zero or less would break the division below, so such an emitter draws
        // nothing.
        if (!emitter->isLive() || emitter->lifetime <= 0.0f) continue;
        for (const auto& particle : emitter->particles()) {
            // Life runs from 0 at birth to 1 at the end. With a lifetime of 2 seconds and an age
            // of 1.6, life is 0.8, halfway through the fade, and half the opacity is left.
            const float life = particle.age / emitter->lifetime;
            const float fade = 1.0f - glm::smoothstep(kParticleFadeStart, 1.0f, life);
            _particles.push_back({glm::vec4(particle.position, emitter->size),
                                  Color(Vector3(emitter->color), emitter->color.a * fade)});
        }
    }
}

// Draws all sprites of one kind in a single call. Blending must already be on; the blend function
// is set here for each kind.
void WorldRenderer::DrawSprites(const OrthographicProjection& view,
                                const std::vector<SpriteInstance>& sprites, bool glow) {
    if (sprites.empty()) return;
    _spriteProgram.Use();
    glUniformMatrix4fv(_spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection()));
    // The camera's own right and up axes in world space, which the shader uses to keep the squares
    // parallel to the screen.
    const Vector3 right = view.rotation() * Vector3(1, 0, 0);
    const Vector3 up = view.rotation() * Vector3(0, 1, 0);
    glUniform3fv(_spriteProgram.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(_spriteProgram.Uniform("uUp"), 1, glm::value_ptr(up));
    glUniform1f(_spriteProgram.Uniform("uGlow"), glow ? 1.0f : 0.0f);
    glBindVertexArray(_spriteArray);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites.size() * sizeof(SpriteInstance)),
                 sprites.data(), GL_STREAM_DRAW);
    if (glow) {
        // Glows add their light to what lies behind, so overlapping ones grow brighter and their
        // order does not matter.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        // Alpha gets its own factors so that an opaque target stays opaque: a particle of 0.5
        // gives 0.5 + 1 × 0.5 = 1, where the colour factors would leave 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
}

// Lays out each label in pixels, places its glyphs in the world and draws all labels in one call,
// since they share one glyph texture. Relies on Draw having turned blending on and depth writes
// off.
void WorldRenderer::DrawLabels(const OrthographicProjection& view) {
    _labelVertices.clear();
    const float pixelsPerUnit = view.pixelsPerUnit();
    for (TextLabel* label : TextLabel::All()) {
        if (!label->isLive() || label->text.empty() || label->color.a <= 0.0f) continue;
        const Transform* transform = label->transform();
        const Vector3 scale = transform->lossyScale();
        const float worldSize = label->FittedSize(TextMeasurer::Active()) * std::abs(scale.x);
        // Glyphs are made at a whole pixel size near their size on screen, so that they look sharp
        // at the current zoom.
        const int pixelSize = FontLibrary::PixelSizeFor(worldSize * pixelsPerUnit);
        UiText text;
        text.text = label->text;
        text.fontSize = static_cast<float>(pixelSize);
        text.align = UiText::Align::Center;
        text.verticalAlign = UiText::VerticalAlign::Middle;
        _glyphQuads.clear();
        _mesher.LayOut(text, false, _glyphQuads);
        const Quaternion facing = label->faceCamera ? view.rotation() : transform->rotation();
        // Scales the pixel layout back to the exact world size, so the rounding above does not
        // change how large the label is: 0.5 units laid out at 25 pixels gives 0.02 units per
        // pixel.
        const float unitsPerPixel = worldSize / static_cast<float>(pixelSize);
        const Vector3 right = facing * Vector3(unitsPerPixel, 0, 0);
        // The layout's y grows downwards while the world's grows upwards, hence the negative axis.
        const Vector3 down = facing * Vector3(0, -unitsPerPixel, 0);
        const Vector3 origin = transform->position();
        // From texels to texture coordinates: 20 pixels give 20 × 0.09 = 1.8 texels, or the
        // margin's limit if that is smaller, divided by the atlas size.
        const float reach = std::min(static_cast<float>(pixelSize) * kOutlineShare, kLargestOutlineTexels) /
                            GlyphAtlas::kSize;
        const Color outline = label->outline;
        for (const GlyphQuad& quad : _glyphQuads) {
            const auto corner = [&](float x, float y, float u, float v) {
                _labelVertices.push_back(
                    {origin + right * x + down * y, Vector2(u, v), label->color, outline, reach});
            };
            // Two triangles per glyph, sharing the diagonal from min to max. Their winding does
            // not matter, as culling is off for labels.
            corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
            corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
            corner(quad.max.x, quad.min.y, quad.uvMax.x, quad.uvMin.y);
            corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
            corner(quad.min.x, quad.max.y, quad.uvMin.x, quad.uvMax.y);
            corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
        }
    }
    if (_labelVertices.empty()) return;
    _labelProgram.Use();
    glUniformMatrix4fv(_labelProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _glyphs.texture());
    glUniform1i(_labelProgram.Uniform("uGlyphs"), 0);
    glBindVertexArray(_labelArray);
    glBindBuffer(GL_ARRAY_BUFFER, _labelBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_labelVertices.size() * sizeof(LabelVertex)),
                 _labelVertices.data(), GL_STREAM_DRAW);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Labels lie on signs and walls: pulled a little towards the camera, they never flicker.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kLabelOffsetFactor, kLabelOffsetUnits);
    // A label that keeps its own rotation can be seen from behind as well.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_labelVertices.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets the GL state each pass relies on, so the order of the steps matters.
void WorldRenderer::Draw(int width, int height, const RenderSettings& settings) {
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    const Camera* camera = Camera::main();
    const OrthographicProjection view =
        camera ? OrthographicProjection(camera->transform()->position(), camera->transform()->rotation(),
                                        camera->orthographicSize, camera->nearClipPlane, camera->farClipPlane,
                                        screen)
               : DefaultView(screen);
    const Color background = camera ? camera->backgroundColor : Camera::kDefaultBackground;

    // The caller may draw into a framebuffer other than the default one; DrawShadows binds its
    // own, so the caller's is remembered here and bound again afterwards.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    CollectMeshes(view.pixelsPerUnit());
    const glm::mat4 lightViewProjection = FitShadow(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear leaves the depth buffer alone while depth writes are off, so they must be on before
    // both the shadow map and the screen are cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // cross(b - a, c - a) points outwards, which a left-handed view sees clockwise.
    glFrontFace(GL_CW);
    DrawShadows(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(view, lightViewProjection, settings);

    glEnable(GL_BLEND);
    // Blended things are still tested against the depth of the meshes, so walls hide them, but
    // they write none, so a faint sprite cannot cut out another one behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    CollectGlows();
    DrawSprites(view, _glows, true);
    CollectParticles();
    DrawSprites(view, _particles, false);
    DrawLabels(view);
    // Turns depth writes back on for whatever draws or clears next; blending stays on and culling
    // off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}
