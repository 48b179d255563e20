#include "platform/SceneRenderer.h"

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/ModelRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TransformMatrix.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// Light is reckoned once a vertex and handed on flat: a triangle takes it from its last corner,
// which carries the triangle's normal, and a fragment only looks its point up in the shadow
// map. That keeps the per-pixel work, which a software rasteriser pays a million times a
// frame, to a few multiplications.
const char* litVertex = R"(
uniform mat4 viewProjection;
uniform vec3 sunDirection;
uniform vec3 sunColour;
uniform vec3 ambient;
uniform vec3 eye;
out vec2 texel;
#ifdef SHADOWED
uniform mat4 sunViewProjection;
out vec3 sunPosition; // in the shadow map
flat out float bias; // by which the face's depth in the shadow map is lowered
#endif
flat out vec4 tint;
flat out vec3 always; // the light that reaches the face in the shade too
flat out vec3 direct; // what the sun adds where the shadow map does not hide it

void main()
{
    vec3 placed = Placed(position);
    gl_Position = viewProjection * vec4(placed, 1.0);
    texel = uvRect.xy + uv * uvRect.zw;
    tint = colour;
#ifdef SHADOWED
    sunPosition = (sunViewProjection * vec4(placed, 1.0)).xyz * 0.5 + 0.5;
    bias = 0.0;
#endif
    if (lit < 0.5) {
        always = vec3(1.0);
        direct = vec3(0.0);
        return;
    }
    // The cofactors of the placement turn a normal as its inverse transpose does, up to a
    // length, and stay defined for parts flattened to nothing along an axis.
    mat3 linear = Linear();
    vec3 turned = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1])) * normal;
    vec3 facingNormal = dot(turned, turned) > 0.0 ? normalize(turned) : vec3(0.0, 1.0, 0.0);
    if (dot(facingNormal, eye - placed) < 0.0)
        facingNormal = -facingNormal;
    float facing = max(dot(facingNormal, -sunDirection), 0.0);
    always = ambient;
    direct = sunColour * facing;
#ifdef SHADOWED
    bias = 0.002 + 0.004 * (1.0 - abs(dot(facingNormal, sunDirection)));
#endif
}
)";

// Compiled four times: with TEXTURED for the quads that show a sprite, and without for model
// parts and solid squares, which are all one colour and so spare every fragment an atlas
// lookup; with SHADOWED for what a shadow may reach, and without for the rest, which is in
// full sun. On a software rasteriser the lookup with its interpolated point is a third of
// the frame, and only a program compiled without it spares it: a branch around it does not.
const char* litFragment = R"(
in vec2 texel;
flat in vec4 tint;
flat in vec3 always;
flat in vec3 direct;
uniform sampler2D atlas;
out vec4 result;

#ifdef SHADOWED
in vec3 sunPosition;
flat in float bias;
uniform sampler2DShadow shadowMap;

float Sunlit()
{
    // One tap: the linear comparison filter already blends four texels. Beyond the far end of
    // the sun's box nothing is shadowed.
    float depth = sunPosition.z - bias;
    if (depth >= 1.0)
        return 1.0;
    return texture(shadowMap, vec3(sunPosition.xy, depth));
}
#else
float Sunlit() { return 1.0; }
#endif

void main()
{
    // No discard: opaque passes draw only solid texels, so the depth test can run first.
#ifdef TEXTURED
    vec4 colour = tint * texture(atlas, texel);
#else
    vec4 colour = tint;
#endif
    result = vec4(colour.rgb * (always + direct * Sunlit()), colour.w);
}
)";

const char* depthVertex = R"(
uniform mat4 sunViewProjection;
void main() { gl_Position = sunViewProjection * vec4(Placed(position), 1.0); }
)";

const char* depthFragment = R"(#version 330 core
void main() {}
)";

constexpr float coarseBelow = 24.0f; // pixels across, below which round parts use their coarse mesh
constexpr int shadowMapSize = 1024; // covers only the ground in view, so a small map is sharp enough
constexpr float unshaded = 0.0f;
constexpr float shaded = 1.0f;

bool AnyLit(const InstanceBatch& batch)
{
    return std::any_of(batch.instances.begin(), batch.instances.end(), [](const Instance& instance) { return instance.lit > 0.5f; });
}

bool Opaque(float alpha) { return alpha >= 0.999f; }

// Solid squares' atlas cell is white all over, so they need no lookup in it.
bool Solid(const engine::SpriteRenderer& sprite) { return sprite.sprite.empty() || sprite.sprite == "square"; }

PrimitiveMeshes::Kind MeshOf(engine::PrimitiveShape shape) { return static_cast<PrimitiveMeshes::Kind>(static_cast<int>(shape)); }

// Closed meshes show only their outer faces, so the inner ones are neither shaded nor put in
// the shadow map. The camera's frame is left-handed, which mirrors the windings on screen:
// seen from outside, boxes turn clockwise there and the round meshes counter-clockwise. A
// quad's one face is seen from both sides.
void CullInnerFaces(PrimitiveMeshes::Kind kind)
{
    if (kind == PrimitiveMeshes::Quad) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(kind == PrimitiveMeshes::Box ? GL_CW : GL_CCW);
}

// The largest distance a unit vector reaches under the matrix's linear part.
float LargestScale(const glm::mat4& matrix)
{
    return std::sqrt(std::max({glm::dot(glm::vec3(matrix[0]), glm::vec3(matrix[0])), glm::dot(glm::vec3(matrix[1]), glm::vec3(matrix[1])),
                               glm::dot(glm::vec3(matrix[2]), glm::vec3(matrix[2]))}));
}

// A limb turns about the top of its part.
glm::mat4 Posed(const engine::ModelPart& part, const engine::ClipPose& pose, glm::mat4 local)
{
    const float swing = pose.Swing(part.joint);
    if (part.joint == engine::Joint::None || swing == 0.0f)
        return local;
    const glm::vec3 pivot = part.offset + part.rotation * glm::vec3(0.0f, part.size.y * 0.5f, 0.0f);
    const glm::mat4 turn = glm::translate(glm::mat4(1.0f), pivot) * glm::mat4_cast(glm::angleAxis(-swing, glm::vec3(1.0f, 0.0f, 0.0f))) *
                           glm::translate(glm::mat4(1.0f), -pivot);
    return turn * local;
}

// The six planes bounding what a view-projection matrix shows, each of unit normal pointing
// inwards, so that a sphere's test is one dot product a plane.
std::array<glm::vec4, 6> PlanesOf(const glm::mat4& viewProjection)
{
    std::array<glm::vec4, 6> planes;
    const glm::vec4 last(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    for (int plane = 0; plane < 6; ++plane) {
        const int axis = plane / 2;
        const glm::vec4 row(viewProjection[0][axis], viewProjection[1][axis], viewProjection[2][axis], viewProjection[3][axis]);
        const glm::vec4 bound = plane % 2 == 0 ? last + row : last - row;
        planes[static_cast<std::size_t>(plane)] = bound / glm::length(glm::vec3(bound));
    }
    return planes;
}

bool Holds(const std::array<glm::vec4, 6>& planes, const glm::vec3& centre, float radius)
{
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius)
            return false;
    return true;
}

const engine::Animation* AnimationOf(const engine::GameObject& object)
{
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (const auto* animation = at->GetComponent<engine::Animation>())
            return animation;
    return nullptr;
}
}

bool SceneRenderer::Initialise(std::string& error)
{
    const std::string version = "#version 330 core\n";
    for (std::size_t index = 0; index < litPrograms.size(); ++index) {
        const bool textured = (index & texturedProgram) != 0, shadowed = (index & shadowedProgram) != 0;
        const std::string defines = std::string(textured ? "#define TEXTURED\n" : "") + (shadowed ? "#define SHADOWED\n" : "");
        if (!litPrograms[index].Build((version + defines + InstanceBatch::vertexInputs + litVertex).c_str(), (version + defines + litFragment).c_str(), error))
            return false;
        // The samplers keep their units for good: the ground is painted with a lit program
        // before a frame's lighting is set, and two kinds of sampler may not share a unit.
        litPrograms[index].Use();
        litPrograms[index].Set("atlas", 0);
        if (shadowed)
            litPrograms[index].Set("shadowMap", 1);
    }
    if (!depthProgram.Build((version + InstanceBatch::vertexInputs + depthVertex).c_str(), depthFragment, error))
        return false;
    meshes = std::make_unique<PrimitiveMeshes>();
    atlas = std::make_unique<SpriteAtlas>();
    shadowMap = std::make_unique<ShadowMap>(shadowMapSize);
    ground = std::make_unique<GroundCover>(*meshes);
    for (auto& pass : batches)
        for (int kind = 0; kind < batchKinds; ++kind)
            pass[static_cast<std::size_t>(kind)] = std::make_unique<InstanceBatch>(*meshes, MeshOfBatch(kind));
    particles = std::make_unique<InstanceBatch>(*meshes, PrimitiveMeshes::Quad);
    for (int kind = 0; kind < batchKinds; ++kind) {
        keptCasters[static_cast<std::size_t>(kind)] = std::make_unique<InstanceBatch>(*meshes, MeshOfBatch(kind));
        movingCasters[static_cast<std::size_t>(kind)] = std::make_unique<InstanceBatch>(*meshes, MeshOfBatch(kind));
    }
    return true;
}

void SceneRenderer::Render(engine::Scene& scene, const engine::Camera& camera, int width, int height)
{
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    BeginFrame(camera, height);
    for (const auto& root : scene.Roots())
        if (root->activeSelf())
            Gather(*root, glm::mat4(1.0f));
    const bool shadows = sun && sun->shadows;
    const glm::mat4 sunViewProjection = SunViewProjection(camera, SunDirection());
    PlaceCasters(shadows, sunViewProjection, SunDirection());
    Upload(camera);
    ground->Paint(Lit(false, false));
    if (ground->PaintedTriangles() > 0) {
        ++statistics.drawCalls;
        statistics.triangles += ground->PaintedTriangles();
    }
    FindShadowedGround(shadows, camera.ProjectionMatrix() * camera.ViewMatrix(), width, height, sunViewProjection);

    if (shadows)
        DrawShadows(sunViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const engine::Colour sky = camera.backgroundColour;
    glClearColor(sky.x, sky.y, sky.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPasses(camera, sunViewProjection, shadows);
}

void SceneRenderer::BeginFrame(const engine::Camera& camera, int height)
{
    statistics = Statistics{};
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    frustum = PlanesOf(viewProjection);
    depthRow = glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    pixelsPerUnit = camera.ProjectionMatrix()[1][1] * static_cast<float>(height) * 0.5f;
    casters.clear();
    cameraTurn = glm::mat3_cast(camera.gameObject().rotation());
    sun = nullptr;
    for (auto& pass : batches)
        for (auto& batch : pass)
            batch->instances.clear();
    particles->instances.clear();
    ground->BeginFrame();
}

void SceneRenderer::Upload(const engine::Camera& camera)
{
    for (const Pass pass : {Casting, Plain})
        for (auto& batch : batches[pass])
            SortNearFirst(batch->instances, camera);
    // The shadow-only casters reach the shadow map through the batches it draws of its own.
    for (const Pass pass : {Casting, Plain, Translucent})
        for (auto& batch : batches[pass])
            batch->Upload();
    particles->Upload();
}

void SceneRenderer::SortNearFirst(std::vector<Instance>& instances, const engine::Camera& camera)
{
    // Near things first: the depth test then skips the shading of what they hide. Each is
    // placed by its far edge, so that the ground, as wide as the map, comes after the soil
    // tiles and the units standing on it.
    constexpr float meshReach = 0.87f; // a corner of the unit box
    const glm::vec3 eye = camera.gameObject().position();
    const glm::vec3 ahead = camera.gameObject().forward();
    order.clear();
    for (std::size_t i = 0; i < instances.size(); ++i) {
        order.emplace_back(glm::dot(instances[i].Position() - eye, ahead) + meshReach * LargestScale(instances[i].Model()), static_cast<std::uint32_t>(i));
    }
    std::sort(order.begin(), order.end());
    sorted.clear();
    for (const auto& [depth, index] : order)
        sorted.push_back(instances[index]);
    instances.swap(sorted);
}

glm::vec3 SceneRenderer::SunDirection() const { return sun ? sun->Direction() : glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f)); }

void SceneRenderer::Gather(engine::GameObject& object, const glm::mat4& parentWorld)
{
    glm::mat4 world = parentWorld * engine::TransformMatrix::Local(object);
    for (const auto& component : object.Components())
        if (&component->Class() == &engine::ComponentRegistry::Of<engine::SpriteRenderer>() && component->enabled &&
            static_cast<const engine::SpriteRenderer&>(*component).billboard)
            world = FacingCamera(world);
    for (const auto& component : object.Components()) {
        if (!component->enabled)
            continue;
        const engine::ClassInfo& kind = component->Class();
        if (&kind == &engine::ComponentRegistry::Of<engine::SpriteRenderer>())
            AddSprite(static_cast<engine::SpriteRenderer&>(*component), world);
        else if (&kind == &engine::ComponentRegistry::Of<engine::ModelRenderer>())
            AddModel(static_cast<engine::ModelRenderer&>(*component), world);
        else if (&kind == &engine::ComponentRegistry::Of<engine::ParticleSystem>())
            AddParticles(static_cast<const engine::ParticleSystem&>(*component));
        else if (&kind == &engine::ComponentRegistry::Of<engine::Light>() && !sun)
            sun = static_cast<const engine::Light*>(component.get());
        else if (&kind == &engine::ComponentRegistry::Of<engine::Canvas>())
            return; // the UI renderer draws canvases
    }
    for (int i = 0; i < object.childCount(); ++i) {
        engine::GameObject& child = object.GetChild(i);
        if (child.activeSelf())
            Gather(child, world);
    }
}

glm::mat4 SceneRenderer::FacingCamera(const glm::mat4& world) const
{
    const glm::vec3 scale(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2])));
    return glm::mat4(glm::vec4(cameraTurn[0] * scale.x, 0.0f), glm::vec4(cameraTurn[1] * scale.y, 0.0f), glm::vec4(cameraTurn[2] * scale.z, 0.0f), world[3]);
}

bool SceneRenderer::InView(const glm::vec3& centre, float radius) const { return Holds(frustum, centre, radius); }

PrimitiveMeshes::Kind SceneRenderer::MeshFor(engine::PrimitiveShape shape, const glm::mat4& world) const
{
    const PrimitiveMeshes::Kind kind = MeshOf(shape);
    const float depth = glm::dot(depthRow, world[3]); // behind the eye: only in the shadow map, left fine
    return depth > 0.0f && LargestScale(world) * pixelsPerUnit < coarseBelow * depth ? PrimitiveMeshes::Coarse(kind) : kind;
}

PrimitiveMeshes::Kind SceneRenderer::MeshOfBatch(int batchKind)
{
    return batchKind == texturedQuads ? PrimitiveMeshes::Quad : static_cast<PrimitiveMeshes::Kind>(batchKind);
}

InstanceBatch* SceneRenderer::BatchFor(Pass pass, PrimitiveMeshes::Kind kind, float alpha, bool textured)
{
    const bool translucent = !Opaque(alpha);
    if (translucent && pass == ShadowOnly)
        return nullptr; // translucent things cast no shadow
    return batches[translucent ? Translucent : pass][textured ? texturedQuads : kind].get();
}

void SceneRenderer::AddModel(engine::ModelRenderer& model, const glm::mat4& world)
{
    float reach = 0.0f;
    for (const engine::ModelPart& part : model.parts)
        reach = std::max(reach, glm::length(part.offset) + glm::length(part.size) * 0.5f);
    const float radius = reach * LargestScale(world) + 0.5f;
    if (AddToGround(model, world))
        MarkSeen(model, glm::vec3(world[3]), radius);
    else
        Place(model, world, radius);
}

bool SceneRenderer::AddToGround(const engine::ModelRenderer& model, const glm::mat4& world)
{
    // Taken as they lie: tiles of the ground are not posed by an animation.
    if (model.castShadows || model.parts.empty())
        return false;
    const std::size_t before = ground->Count();
    for (const engine::ModelPart& part : model.parts) {
        const engine::Colour colour = part.teamColour ? model.MaterialColour() : part.colour;
        if (part.shape != engine::PrimitiveShape::Box || !Opaque(colour.w) ||
            !ground->AddBox(world * engine::TransformMatrix::Compose(part.offset, part.rotation, part.size), colour)) {
            ground->Truncate(before);
            return false;
        }
    }
    return true;
}

void SceneRenderer::AddSprite(engine::SpriteRenderer& sprite, const glm::mat4& world)
{
    // The quad spans -0.5..0.5: move it so that the pivot lands on the object.
    const glm::vec2 shift = (glm::vec2(0.5f) - sprite.pivot) * sprite.size;
    const glm::mat4 placed = world * glm::translate(glm::mat4(1.0f), glm::vec3(shift, 0.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(sprite.size, 1.0f));
    const float radius = 0.75f * LargestScale(placed) + 0.01f;
    const engine::Colour colour = sprite.DrawnColour();
    // The ground is painted with all its squares, seen or not, so that moving the camera
    // does not paint it again.
    if (Solid(sprite) && Opaque(colour.w) && sprite.shaded && !sprite.castShadows && ground->Add(placed, colour))
        MarkSeen(sprite, glm::vec3(placed[3]), radius);
    else
        Place(sprite, placed, radius);
}

void SceneRenderer::Place(engine::Renderer& renderer, const glm::mat4& world, float radius)
{
    const bool seen = MarkSeen(renderer, glm::vec3(world[3]), radius);
    // Whether a caster is in the shadow map is known once the sun has been found.
    if (renderer.castShadows)
        casters.push_back({&renderer, world, radius, seen});
    else if (seen)
        Emit(renderer, world, Plain);
}

bool SceneRenderer::MarkSeen(engine::Renderer& renderer, const glm::vec3& centre, float radius)
{
    renderer.culled = !InView(centre, radius);
    if (renderer.culled)
        ++statistics.culled;
    return !renderer.culled;
}

void SceneRenderer::PlaceCasters(bool shadows, const glm::mat4& sunViewProjection, const glm::vec3& direction)
{
    const std::array<glm::vec4, 6> sunPlanes = PlanesOf(sunViewProjection);
    for (const Caster& caster : casters) {
        const glm::vec3 centre(caster.world[3]);
        const bool inMap = shadows && Holds(sunPlanes, centre, caster.radius);
        if (caster.inView)
            Emit(*caster.renderer, caster.world, inMap ? Casting : Plain);
        else if (inMap && ShadowInView(centre, caster.radius, direction))
            Emit(*caster.renderer, caster.world, ShadowOnly);
    }
}

bool SceneRenderer::ShadowInView(const glm::vec3& centre, float radius, const glm::vec3& direction) const
{
    // The shadow of a ball on the ground lies within a ball around where the sun's ray through
    // its centre lands, as much wider as the sun is lower. A sun near the horizon throws
    // shadows too long for that: then everything in the map counts.
    if (direction.y > -ShadowTiles::lowestSun)
        return true;
    const float lift = -direction.y;
    return InView(centre + direction * (centre.y / lift), radius / lift);
}

void SceneRenderer::Emit(engine::Renderer& renderer, const glm::mat4& world, Pass pass)
{
    if (&renderer.Class() == &engine::ComponentRegistry::Of<engine::ModelRenderer>())
        EmitModel(static_cast<const engine::ModelRenderer&>(renderer), world, pass);
    else
        EmitSprite(static_cast<const engine::SpriteRenderer&>(renderer), world, pass);
}

void SceneRenderer::EmitModel(const engine::ModelRenderer& model, const glm::mat4& world, Pass pass)
{
    const engine::Animation* animation = AnimationOf(model.gameObject());
    const engine::ClipPose pose = animation ? animation->Pose() : engine::ClipPose{};
    const glm::mat4 posedWorld = world * glm::translate(glm::mat4(1.0f), pose.rootOffset) * glm::mat4_cast(pose.rootRotation);
    const engine::Colour team = model.MaterialColour();
    for (const engine::ModelPart& part : model.parts) {
        const engine::Colour colour = part.teamColour ? team : part.colour;
        const glm::mat4 placed = posedWorld * Posed(part, pose, engine::TransformMatrix::Compose(part.offset, part.rotation, part.size));
        if (InstanceBatch* batch = BatchFor(pass, MeshFor(part.shape, placed), colour.w, false))
            batch->instances.push_back({placed, colour, SpriteAtlas::White(), shaded});
    }
}

void SceneRenderer::EmitSprite(const engine::SpriteRenderer& sprite, const glm::mat4& placed, Pass pass)
{
    const engine::Colour colour = sprite.DrawnColour();
    // Shapes with soft or open edges blend; solid squares stay in the opaque passes.
    const bool solid = Solid(sprite);
    InstanceBatch* batch = BatchFor(pass, PrimitiveMeshes::Quad, solid ? colour.w : 0.0f, !solid);
    if (!batch)
        return;
    glm::vec4 uv = SpriteAtlas::White();
    if (!solid)
        atlas->Find(sprite.sprite, uv);
    batch->instances.push_back({placed, colour, uv, sprite.shaded ? shaded : unshaded});
}

void SceneRenderer::AddParticles(const engine::ParticleSystem& system)
{
    glm::vec4 uv;
    atlas->Find("soft", uv);
    for (const engine::ParticleSystem::Particle& particle : system.Particles()) {
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const float size = particle.size * (1.0f - 0.5f * life);
        if (!InView(particle.position, size))
            continue;
        engine::Colour colour = system.startColour;
        colour.w *= 1.0f - life;
        const glm::mat4 placed(glm::vec4(cameraTurn[0] * size, 0.0f), glm::vec4(cameraTurn[1] * size, 0.0f), glm::vec4(cameraTurn[2], 0.0f),
                               glm::vec4(particle.position, 1.0f));
        particles->instances.push_back({placed, colour, uv, unshaded});
    }
}

glm::mat4 SceneRenderer::SunViewProjection(const engine::Camera& camera, const glm::vec3& direction) const
{
    // The sun's box covers the ground the camera sees (rays that miss the ground stop at a
    // sensible distance), up to the height of the tallest things standing on it.
    constexpr float farthest = 60.0f;
    constexpr float standing = 4.0f;
    std::array<glm::vec3, 10> points;
    std::size_t count = 0;
    for (const glm::vec2 corner : {glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f)}) {
        const engine::Ray ray = camera.ViewportPointToRay(corner);
        float distance = farthest;
        if (ray.direction.y < -1e-3f)
            distance = std::min(farthest, -ray.origin.y / ray.direction.y);
        glm::vec3 ground = ray.GetPoint(distance);
        ground.y = std::max(0.0f, ground.y);
        points[count++] = ground;
        points[count++] = ground + glm::vec3(0.0f, standing, 0.0f);
    }
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < count; ++i)
        centre += points[i];
    centre /= static_cast<float>(count);
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(centre - direction * 50.0f, centre, up);
    glm::vec3 low(1e9f), high(-1e9f);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 p(view * glm::vec4(points[i], 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Casters between the sun and the seen ground count too.
    return glm::ortho(low.x, high.x, low.y, high.y, -high.z - 40.0f, -low.z + 5.0f) * view;
}

void SceneRenderer::DrawShadows(const glm::mat4& sunViewProjection)
{
    // The casters kept from earlier frames are copied in, and only the others drawn over them.
    stillCasters.Begin(sunViewProjection);
    ForEachShadowCaster([this](int kind, const Instance& instance) { stillCasters.Add(kind, instance); });
    const bool keepAnew = stillCasters.Finish();
    for (int kind = 0; kind < batchKinds; ++kind) {
        movingCasters[static_cast<std::size_t>(kind)]->instances.clear();
        if (keepAnew)
            keptCasters[static_cast<std::size_t>(kind)]->instances.clear();
    }
    std::size_t added = 0;
    ForEachShadowCaster([this, keepAnew, &added](int kind, const Instance& instance) {
        const bool kept = stillCasters.IsKept(added++);
        if (!kept || keepAnew)
            (kept ? keptCasters : movingCasters)[static_cast<std::size_t>(kind)]->instances.push_back(instance);
    });
    if (keepAnew && stillCasters.AnyKept()) {
        shadowMap->BeginKept();
        DrawDepth(keptCasters, sunViewProjection);
        shadowMap->End();
    }
    shadowMap->Begin(stillCasters.AnyKept());
    DrawDepth(movingCasters, sunViewProjection);
    shadowMap->End();
}

void SceneRenderer::DrawDepth(const CasterBatches& casterBatches, const glm::mat4& sunViewProjection)
{
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram.Use();
    depthProgram.Set("sunViewProjection", sunViewProjection);
    for (int kind = 0; kind < batchKinds; ++kind) {
        InstanceBatch& batch = *casterBatches[static_cast<std::size_t>(kind)];
        if (batch.instances.empty())
            continue;
        batch.Upload();
        CullInnerFaces(MeshOfBatch(kind));
        batch.Draw();
        ++statistics.drawCalls;
        statistics.triangles += batch.Triangles();
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::FindShadowedGround(bool shadows, const glm::mat4& viewProjection, int width, int height, const glm::mat4& sunViewProjection)
{
    glm::mat4 groundPlaced(1.0f);
    const glm::vec3 direction = SunDirection();
    // A lookup blends the four texels around its point, and a caster covers the texels whose
    // centres it covers: a shadow's edge reaches up to two texels beyond the caster's outline,
    // each as long on the ground as the sun is low.
    const float texelRows = std::min(glm::length(glm::vec3(glm::row(sunViewProjection, 0))), glm::length(glm::vec3(glm::row(sunViewProjection, 1))));
    const float texel = 2.0f / (texelRows * static_cast<float>(shadowMap->Size()));
    const float blur = 2.0f * texel / std::max(-direction.y, ShadowTiles::lowestSun);
    shadowTiles.Begin(viewProjection, width, height, ground->Merged(groundPlaced) ? groundPlaced[3].y : 0.0f, direction, blur);
    // Every part in the shadow map may shadow the ground, in sight or not.
    if (shadows)
        ForEachShadowCaster([this](int, const Instance& instance) { shadowTiles.MayShadow(instance.Model()); });
    shadowTiles.Split();
}

const ShaderProgram& SceneRenderer::Lit(bool textured, bool shadowed) const
{
    return litPrograms[(textured ? texturedProgram : 0) | (shadowed ? shadowedProgram : 0)];
}

void SceneRenderer::SetLighting(const ShaderProgram& program, const engine::Camera& camera, const glm::mat4& sunViewProjection) const
{
    program.Use();
    program.Set("viewProjection", camera.ProjectionMatrix() * camera.ViewMatrix());
    program.Set("sunViewProjection", sunViewProjection);
    program.Set("sunDirection", SunDirection());
    program.Set("sunColour", sun ? glm::vec3(sun->colour) * sun->intensity : glm::vec3(0.8f));
    program.Set("ambient", sun ? glm::vec3(sun->ambient) : glm::vec3(0.5f));
    program.Set("eye", camera.gameObject().position());
}

void SceneRenderer::DrawPasses(const engine::Camera& camera, const glm::mat4& sunViewProjection, bool shadows)
{
    for (const ShaderProgram& program : litPrograms)
        SetLighting(program, camera, sunViewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas->Texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap->Texture());
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Translucent meshes keep their inner faces, which show through. A batch of nothing lit
    // (fog, bars, rings) looks the same without the shadow map, whose light it ignores.
    const auto drawAll = [this, shadows](const auto& pass, bool culling) {
        for (int kind = 0; kind < batchKinds; ++kind) {
            const InstanceBatch& batch = *pass[static_cast<std::size_t>(kind)];
            if (batch.instances.empty())
                continue;
            Lit(kind == texturedQuads, shadows && AnyLit(batch)).Use();
            if (culling)
                CullInnerFaces(MeshOfBatch(kind));
            batch.Draw();
            ++statistics.drawCalls;
            statistics.instances += static_cast<int>(batch.instances.size());
            statistics.triangles += batch.Triangles();
        }
        glDisable(GL_CULL_FACE);
    };
    drawAll(batches[Casting], true);
    drawAll(batches[Plain], true);
    DrawGround();

    glEnable(GL_BLEND);
    // The picture stays opaque: blending never lowers the target's alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawAll(batches[Translucent], false);
    Lit(true, false).Use(); // particles are never lit
    particles->Draw();
    statistics.drawCalls += particles->instances.empty() ? 0 : 1;
    statistics.instances += static_cast<int>(particles->instances.size());
    statistics.triangles += particles->Triangles();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::DrawGround()
{
    glm::mat4 placed;
    if (!ground->Merged(placed) || !InView(glm::vec3(placed[3]), 0.75f * LargestScale(placed)))
        return;
    glBindTexture(GL_TEXTURE_2D, ground->Texture());
    glEnable(GL_SCISSOR_TEST);
    for (const bool shadowed : {true, false}) {
        const std::vector<glm::ivec4>& rectangles = shadowed ? shadowTiles.Shadowed() : shadowTiles.Sunlit();
        if (!rectangles.empty())
            Lit(true, shadowed).Use();
        for (const glm::ivec4& rectangle : rectangles) {
            glScissor(rectangle.x, rectangle.y, rectangle.z, rectangle.w);
            ground->Draw();
            ++statistics.drawCalls;
            statistics.triangles += ground->Triangles();
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, atlas->Texture());
    ++statistics.instances;
}
}
