/*
 * Renders a tree of game objects into a small RGBA picture in main memory. Initialise must succeed
 * before Draw is called, since Draw uses the batches and the target made there. Draw then runs in
 * a fixed order: Gather sorts the visible parts into one batch per mesh kind, Framing measures
 * those instances to build the camera, Render draws them into the off-screen target, and
 * Downsample averages the pixels read back. The batches and `large` are reused from one picture to
 * the next.
 */
#include "platform/ModelIcon.h"

#include "platform/SpriteAtlas.h"

#include "engine/GameObject.h"
#include "engine/ModelRenderer.h"
#include "engine/TransformMatrix.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform
{
namespace
{
// Has no `#version` line of its own, because Initialise puts that line and the batch's input
// declarations, which supply Placed, in front of it.
const char* iconVertex = R"(
uniform mat4 viewProjection;
out vec3 world;
out vec4 tint;
void main()
{
    world = Placed(position);
    tint = colour;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Flat shading from the screen-space slope, as in the scene, but with a fixed key light and
// more ambient: an icon has no sun and must read on a dark tile.
const char* iconFragment = R"(#version 330 core
in vec3 world;
in vec4 tint;
uniform vec3 towardsLight;
uniform vec3 towardsViewer;
out vec4 result;
void main()
{
    vec3 normal = normalize(cross(dFdx(world), dFdy(world)));
    if (dot(normal, towardsViewer) < 0.0)
        normal = -normal;
    float light = max(dot(normal, towardsLight), 0.0);
    result = vec4(tint.rgb * (0.5 + 0.7 * light), 1.0);
}
)";

constexpr int oversampling = 2;
const glm::vec3 towardsViewer = glm::normalize(glm::vec3(0.7f, 1.0f, 1.0f)); // front right, about 40 degrees above
const glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.7f));
constexpr float margin = 1.1f; // room around the model, so it never touches the tile's rim

// The cast holds only while both enums number the same shapes alike; the result also picks the
// batch in Gather.
PrimitiveMeshes::Kind MeshOf(engine::PrimitiveShape shape) { return static_cast<PrimitiveMeshes::Kind>(static_cast<int>(shape)); }
}

bool ModelIcon::Initialise(int pictureSize, std::string& error)
{
    if (!program.Build((std::string("#version 330 core\n") + InstanceBatch::vertexInputs + iconVertex).c_str(), iconFragment, error))
        return false;
    size = pictureSize;
    meshes = std::make_unique<PrimitiveMeshes>();
    for (int kind = 0; kind < PrimitiveMeshes::KindCount; ++kind)
        batches[static_cast<std::size_t>(kind)] = std::make_unique<InstanceBatch>(*meshes, static_cast<PrimitiveMeshes::Kind>(kind));
    target = std::make_unique<OffscreenTarget>(size * oversampling, size * oversampling);
    if (!target->IsComplete()) {
        error = "cannot make an off-screen picture for icons";
        return false;
    }
    return true;
}

bool ModelIcon::Draw(const engine::GameObject& root, const engine::Colour& team, std::vector<std::uint8_t>& rgba)
{
    // The instances of the previous picture are still here and would otherwise show up in this
    // one.
    for (auto& batch : batches)
        batch->instances.clear();
    Gather(root, glm::mat4(1.0f), team);
    // Leaving before Render keeps the OpenGL state untouched, and Framing never has to measure an
    // empty model.
    if (std::all_of(batches.begin(), batches.end(), [](const auto& batch) { return batch->instances.empty(); }))
        return false;

    Render(Framing());
    target->ReadPixels(large);
    Downsample(rgba);
    return true;
}

void ModelIcon::Gather(const engine::GameObject& object, const glm::mat4& parentWorld, const engine::Colour& team)
{
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (!object.activeSelf())
        return;
    const glm::mat4 world = parentWorld * engine::TransformMatrix::Local(object);
    const auto* model = object.GetComponent<engine::ModelRenderer>();
    if (model && model->enabled)
        for (const engine::ModelPart& part : model->parts) {
            // The team colour replaces the part's colour whole, alpha included, so the visibility
            // test below looks at the team's alpha for such parts. Whatever passes is drawn
            // opaque, as the fragment shader writes an alpha of 1.
            const engine::Colour colour = part.teamColour ? team : part.colour;
            if (colour.w < 0.05f)
                continue; // nothing anyone would see
            // The icon shaders read neither the sprite rectangle nor the lit flag; these values
            // only complete the instance.
            batches[MeshOf(part.shape)]->instances.push_back(
                {world * engine::TransformMatrix::Compose(part.offset, part.rotation, part.size), colour, SpriteAtlas::White(), 1.0f});
        }
    for (int i = 0; i < object.childCount(); ++i)
        Gather(object.GetChild(i), world, team);
}

glm::mat4 ModelIcon::Framing() const
{
    // Every part fills the box -0.5..0.5 of its matrix: the corners of those boxes bound the model.
    const glm::mat4 view = glm::lookAt(towardsViewer, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& batch : batches)
        for (const Instance& instance : batch->instances)
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the sign on x, y and z: corner 5 is binary 101
                // and gives (0.5, -0.5, 0.5).
                const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1.0f);
                const glm::vec3 seen(view * instance.Model() * local);
                low = glm::min(low, seen);
                high = glm::max(high, seen);
            }
    const glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
    // The longer side sets both extents, so the picture stays square and undistorted: a model 2
    // wide and 4 high gets a half size of 4 * 0.5 * 1.1 = 2.2.
    const float half = std::max(high.x - low.x, high.y - low.y) * 0.5f * margin;
    // The view looks down its negative z, so distances are negated: depths from -3 to 1 give a
    // near plane of -2 and a far plane of 4, one unit of slack at each end.
    return glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half, -high.z - 1.0f, -low.z + 1.0f) * view;
}

void ModelIcon::Render(const glm::mat4& viewProjection)
{
    target->Bind();
    // Clearing alpha to 0 lets Downsample tell background from model.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces are drawn too, and the fragment shader turns their normals towards the viewer.
    glDisable(GL_CULL_FACE);
    program.Use();
    program.Set("viewProjection", viewProjection);
    // A face turned away from the light keeps half its colour; one facing it gets 1.2 times, cut
    // off at full by the 8-bit target.
    program.Set("towardsLight", towardsLight);
    program.Set("towardsViewer", towardsViewer);
    for (auto& batch : batches) {
        batch->Upload();
        batch->Draw();
    }
}

void ModelIcon::Downsample(std::vector<std::uint8_t>& rgba) const
{
    const int wide = size * oversampling;
    rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float colour[3] = {0.0f, 0.0f, 0.0f};
            float alpha = 0.0f;
            for (int dy = 0; dy < oversampling; ++dy)
                for (int dx = 0; dx < oversampling; ++dx) {
                    const std::size_t from = (static_cast<std::size_t>(y * oversampling + dy) * static_cast<std::size_t>(wide) + static_cast<std::size_t>(x * oversampling + dx)) * 4;
                    const float a = large[from + 3] / 255.0f;
                    // Weighting by alpha keeps the black background from darkening the edges. With
                    // two samples of red 200 and two clear ones, the sum 400 divided by alpha 2 is
                    // 200 again, and the pixel's alpha becomes 2 / 4 * 255, rounded to 128.
                    for (int c = 0; c < 3; ++c)
                        colour[c] += large[from + static_cast<std::size_t>(c)] * a;
                    alpha += a;
                }
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
            // A pixel without any coverage stays at the zeros assigned above, which also avoids
            // dividing by zero.
            if (alpha <= 0.0f)
                continue;
            for (int c = 0; c < 3; ++c)
                rgba[to + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::min(255.0f, colour[c] / alpha + 0.5f));
            rgba[to + 3] = static_cast<std::uint8_t>(std::min(255.0f, alpha / (oversampling * oversampling) * 255.0f + 0.5f));
        }
}
}
