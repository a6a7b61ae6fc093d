#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/OrthographicProjection.h"
#include "platform/PrimitiveMesh.h"
#include "platform/RenderSettings.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextMesher.h"

// Draws the world: every active MeshRenderer as a lit, flat-shaded primitive with a soft
// sun shadow, the glow around emissive shapes, the particles and the world labels, seen
// through the main camera (or a default view of the origin when the scene has none).
class WorldRenderer {
public:
    WorldRenderer(FontLibrary& fonts, GlyphAtlas& glyphs);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    // Compiles the shaders and builds the shared meshes; false with the reason.
    bool Create(std::string& error);
    // Draws into the bound framebuffer of the given size, clearing it first, lit as `settings` say.
    void Draw(int width, int height, const RenderSettings& settings);
    // Meshes drawn by the last frame, for the frame statistics.
    size_t lastInstanceCount() const { return _instances.size(); }

    // The view used when the scene has no camera: the origin from above, at an angle.
    static OrthographicProjection DefaultView(const Vector2& screen);

private:
    // The light every surface gets from all around (linear), how much of it the undersides keep, and how
    // strongly the sun shines.
    struct Lighting {
        Vector3 ambient;
        Vector3 groundShade;
        float sunStrength;
    };
    static Lighting LightingFor(const RenderSettings& settings);

    struct MeshInstance {
        glm::mat4 model;
        Color color;
        float emissive;
    };
    struct SpriteInstance {
        glm::vec4 centreAndSize;
        Color color;
    };
    struct LabelVertex {
        Vector3 position;
        Vector2 uv;
        Color color;
        Color outline;
        float outlineReach;
    };
    struct PrimitiveBatch {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLsizei vertexCount = 0;
        size_t first = 0;
        size_t casters = 0;
        size_t count = 0;
    };

    // The active meshes, grouped by shape and by the detail their size on screen needs.
    void CollectMeshes(float pixelsPerUnit);
    glm::mat4 FitShadow(const OrthographicProjection& view) const;
    void DrawShadows(const glm::mat4& lightViewProjection);
    void DrawMeshes(const OrthographicProjection& view, const glm::mat4& lightViewProjection,
                    const RenderSettings& settings);
    void DrawSprites(const OrthographicProjection& view, const std::vector<SpriteInstance>& sprites,
                     bool glow);
    void CollectGlows();
    void CollectParticles();
    void DrawLabels(const OrthographicProjection& view);
    void BindInstances(const PrimitiveBatch& batch) const;

    GlyphAtlas& _glyphs;
    TextMesher _mesher;
    GlProgram _meshProgram;
    GlProgram _shadowProgram;
    GlProgram _spriteProgram;
    GlProgram _labelProgram;
    // One per shape and detail: shape × kDetails + detail.
    std::array<PrimitiveBatch, PrimitiveMesh::kCount * PrimitiveMesh::kDetails> _batches;
    GLuint _instanceBuffer = 0;
    GLuint _shadowTexture = 0;
    GLuint _shadowBuffer = 0;
    // False until the map has been cleared once, and whenever casters were drawn into it.
    bool _shadowMapEmpty = false;
    GLuint _spriteArray = 0;
    GLuint _spriteCorners = 0;
    GLuint _spriteBuffer = 0;
    GLuint _labelArray = 0;
    GLuint _labelBuffer = 0;
    std::vector<MeshInstance> _instances;
    // Each group's meshes of the frame, before they are laid out one group after the other in
    // `_instances`; kept to reuse their memory.
    std::array<std::vector<MeshInstance>, PrimitiveMesh::kCount * PrimitiveMesh::kDetails> _casters;
    std::array<std::vector<MeshInstance>, PrimitiveMesh::kCount * PrimitiveMesh::kDetails> _others;
    std::vector<SpriteInstance> _glows;
    std::vector<SpriteInstance> _particles;
    std::vector<LabelVertex> _labelVertices;
    std::vector<GlyphQuad> _glyphQuads;
};
