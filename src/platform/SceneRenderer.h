#pragma once

#include "platform/InstanceBatch.h"
#include "platform/PrimitiveMeshes.h"
#include "platform/ShaderProgram.h"
#include "platform/ShadowMap.h"
#include "platform/SpriteAtlas.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Camera;
class GameObject;
class Light;
class ModelRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
}

namespace platform
{
// Draws a scene from the engine's data: every model part, sprite and particle of the frame
// goes into one instance batch per mesh and pass, so thousands of tiles cost a few draw
// calls. One sun lights the scene with flat shading and, when its `shadows` is on, a
// shadow map fitted to the part of the ground the camera sees. Parts are posed by their
// model's Animation; translucent colours are drawn after everything opaque.
class SceneRenderer
{
public:
    struct Statistics
    {
        int instances = 0;
        int drawCalls = 0;
        int culled = 0;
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
        PassCount,
    };

    void BeginFrame(const engine::Camera& camera);
    void Gather(engine::GameObject& object, const glm::mat4& parentWorld);
    void Upload(const engine::Camera& camera);
    void SortNearFirst(std::vector<Instance>& instances, const engine::Camera& camera);
    glm::vec3 SunDirection() const; // a default sun when the scene has none
    void AddModel(engine::ModelRenderer& model, const glm::mat4& world);
    void AddSprite(engine::SpriteRenderer& sprite, const glm::mat4& world);
    void AddParticles(const engine::ParticleSystem& system);
    bool InView(const glm::vec3& centre, float radius) const;
    glm::mat4 FacingCamera(const glm::mat4& world) const; // keeps position and scale
    // One batch per mesh and pass, and one more of the quads that show a sprite of the atlas:
    // everything else is of one colour and skips the atlas.
    static constexpr int texturedQuads = PrimitiveMeshes::KindCount;
    static constexpr int batchKinds = PrimitiveMeshes::KindCount + 1;
    static PrimitiveMeshes::Kind MeshOfBatch(int batchKind);
    InstanceBatch& BatchFor(Pass pass, PrimitiveMeshes::Kind kind, float alpha, bool textured);
    glm::mat4 SunViewProjection(const engine::Camera& camera, const glm::vec3& direction) const;
    void DrawShadows(const glm::mat4& sunViewProjection);
    void SetLighting(const ShaderProgram& program, const engine::Camera& camera, const glm::mat4& sunViewProjection, bool shadows) const;
    void DrawPasses(const engine::Camera& camera, const glm::mat4& sunViewProjection, bool shadows);

    std::unique_ptr<PrimitiveMeshes> meshes;
    std::unique_ptr<SpriteAtlas> atlas;
    std::unique_ptr<ShadowMap> shadowMap;
    std::array<std::array<std::unique_ptr<InstanceBatch>, batchKinds>, PassCount> batches;
    std::unique_ptr<InstanceBatch> particles;
    ShaderProgram modelProgram;  // one colour per instance
    ShaderProgram spriteProgram; // coloured from the sprite atlas
    ShaderProgram depthProgram;

    // Per frame.
    std::array<glm::vec4, 6> frustum{};
    glm::mat3 cameraTurn{1.0f}; // for billboards
    const engine::Light* sun = nullptr;
    Statistics statistics;
    std::vector<std::pair<float, std::uint32_t>> order; // reused by every sort: depth, index
    std::vector<Instance> sorted;
};
}
