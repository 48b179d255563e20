#pragma once

#include "platform/GroundCover.h"
#include "platform/InstanceBatch.h"
#include "platform/PrimitiveMeshes.h"
#include "platform/ShaderProgram.h"
#include "platform/ShadowMap.h"
#include "platform/ShadowTiles.h"
#include "platform/SpriteAtlas.h"
#include "platform/StillCasters.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
enum class PrimitiveShape;
class Camera;
class GameObject;
class Light;
class ModelRenderer;
class ParticleSystem;
class Renderer;
class Scene;
class SpriteRenderer;
}

namespace platform
{
// Draws a scene from the engine's data: every model part, sprite and particle of the frame
// goes into one instance batch per mesh and pass, so thousands of tiles cost a few draw
// calls, and the flat squares lying on the ground are painted into one texture (GroundCover).
// One sun lights the scene with flat shading and, when its `shadows` is on, a shadow map
// fitted to the part of the ground the camera sees. Parts are posed by their
// model's Animation; translucent colours are drawn after everything opaque.
class SceneRenderer
{
public:
    struct Statistics
    {
        int instances = 0;
        int drawCalls = 0;
        int culled = 0;
        long triangles = 0; // submitted in all passes, the shadow pass's too, before any is culled
    };

    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current OpenGL 3.3 context; false with the reason in `error`.
    bool Initialise(std::string& error);
    // Draws into the framebuffer bound now, `width` x `height` pixels.
    void Render(engine::Scene& scene, const engine::Camera& camera, int width, int height);

    const Statistics& LastFrame() const { return statistics; }
    const SpriteAtlas& Atlas() const { return *atlas; }

private:
    enum Pass
    {
        Casting,     // opaque, in the shadow map too
        Plain,       // opaque, casting no shadow
        Translucent, // blended after the opaque passes
        ShadowOnly,  // out of sight but in the shadow map, whose shadow may fall in sight
        PassCount,
    };

    void BeginFrame(const engine::Camera& camera, int height);
    void Gather(engine::GameObject& object, const glm::mat4& parentWorld);
    void Upload(const engine::Camera& camera);
    void SortNearFirst(std::vector<Instance>& instances, const engine::Camera& camera);
    glm::vec3 SunDirection() const; // a default sun when the scene has none
    void AddModel(engine::ModelRenderer& model, const glm::mat4& world);
    void AddSprite(engine::SpriteRenderer& sprite, const glm::mat4& world);
    bool AddToGround(const engine::ModelRenderer& model, const glm::mat4& world); // false, adding nothing, unless all of it lies there
    // Marks the renderer seen or culled, and draws it now or, if it casts shadows, once the
    // shadow map's bounds are known.
    void Place(engine::Renderer& renderer, const glm::mat4& world, float radius);
    bool MarkSeen(engine::Renderer& renderer, const glm::vec3& centre, float radius); // true when in view
    void PlaceCasters(bool shadows, const glm::mat4& sunViewProjection, const glm::vec3& direction);
    bool ShadowInView(const glm::vec3& centre, float radius, const glm::vec3& direction) const; // of a caster out of sight
    void Emit(engine::Renderer& renderer, const glm::mat4& world, Pass pass);
    void EmitModel(const engine::ModelRenderer& model, const glm::mat4& world, Pass pass);
    void EmitSprite(const engine::SpriteRenderer& sprite, const glm::mat4& placed, Pass pass);
    void AddParticles(const engine::ParticleSystem& system);
    bool InView(const glm::vec3& centre, float radius) const;
    PrimitiveMeshes::Kind MeshFor(engine::PrimitiveShape shape, const glm::mat4& world) const; // coarse when small on screen
    glm::mat4 FacingCamera(const glm::mat4& world) const; // keeps position and scale
    // One batch per mesh and pass, and one more of the quads that show a sprite of the atlas:
    // everything else is of one colour and skips the atlas.
    static constexpr int texturedQuads = PrimitiveMeshes::KindCount;
    static constexpr int batchKinds = PrimitiveMeshes::KindCount + 1;
    static PrimitiveMeshes::Kind MeshOfBatch(int batchKind);
    InstanceBatch* BatchFor(Pass pass, PrimitiveMeshes::Kind kind, float alpha, bool textured); // none: not drawn
    glm::mat4 SunViewProjection(const engine::Camera& camera, const glm::vec3& direction) const;
    using CasterBatches = std::array<std::unique_ptr<InstanceBatch>, batchKinds>;
    // Calls `visit(batchKind, instance)` for every part of this frame's shadow map.
    template <class Visit>
    void ForEachShadowCaster(Visit&& visit) const
    {
        for (const Pass pass : {Casting, ShadowOnly})
            for (int kind = 0; kind < batchKinds; ++kind)
                for (const Instance& instance : batches[pass][static_cast<std::size_t>(kind)]->instances)
                    visit(kind, instance);
    }
    void DrawShadows(const glm::mat4& sunViewProjection);
    void DrawDepth(const CasterBatches& casterBatches, const glm::mat4& sunViewProjection); // into the shadow map bound now
    // Marks the tiles of the picture where this frame's casters' shadows may fall on the ground.
    void FindShadowedGround(bool shadows, const glm::mat4& viewProjection, int width, int height, const glm::mat4& sunViewProjection);
    const ShaderProgram& Lit(bool textured, bool shadowed) const;
    void SetLighting(const ShaderProgram& program, const engine::Camera& camera, const glm::mat4& sunViewProjection) const;
    void DrawPasses(const engine::Camera& camera, const glm::mat4& sunViewProjection, bool shadows);
    // After everything else opaque, which hides much of it: with shadow lookups only in the
    // tiles a shadow may reach.
    void DrawGround();

    std::unique_ptr<PrimitiveMeshes> meshes;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<ShadowMap> shadowMap;
    std::unique_ptr<GroundCover> ground;
    std::array<std::array<std::unique_ptr<InstanceBatch>, batchKinds>, PassCount> batches;
    std::unique_ptr<InstanceBatch> particles;
    StillCasters stillCasters;
    CasterBatches keptCasters;   // what the shadow map's kept depth shows
    CasterBatches movingCasters; // of this frame, drawn over the kept depth
    // The lit programs by what a fragment reads: the sprite atlas (else one colour per
    // instance) and the shadow map (else the sun's light in full).
    static constexpr std::size_t texturedProgram = 1;
    static constexpr std::size_t shadowedProgram = 2;
    std::array<ShaderProgram, 4> litPrograms;
    ShaderProgram depthProgram;

    // A renderer that casts shadows, seen or not, waiting for the sun's bounds; valid only
    // during the frame that found it.
    struct Caster
    {
        engine::Renderer* renderer;
        glm::mat4 world;
        float radius;
        bool inView;
    };

    // Per frame.
    std::array<glm::vec4, 6> frustum{}; // unit normals, inwards
    std::vector<Caster> casters;
    ShadowTiles shadowTiles;
    glm::vec4 depthRow{0.0f};   // gives a point's distance along the view, as the projection divides by it
    float pixelsPerUnit = 0.0f; // on screen, of a length at distance 1
    glm::mat3 cameraTurn{1.0f}; // for billboards
    const engine::Light* sun = nullptr;
    Statistics statistics;
    std::vector<std::pair<float, std::uint32_t>> order; // reused by every sort: depth, index
    std::vector<Instance> sorted;
};
}
