#pragma once

#include "platform/InstanceBatch.h"
#include "platform/OffscreenTarget.h"
#include "platform/PrimitiveMeshes.h"
#include "platform/ShaderProgram.h"

#include "engine/Colour.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace platform
{
// A small picture of a template's model, as a HUD button shows a unit or a building: seen
// from the front right and above, framed to fill the picture, lit from the upper left, its
// team parts in the given colour, on a clear background. Drawn at twice the size and
// averaged down, so edges are smooth without a multisampled target.
class ModelIcon
{
public:
    ModelIcon() = default;
    ModelIcon(const ModelIcon&) = delete;
    ModelIcon& operator=(const ModelIcon&) = delete;

    // Needs a current OpenGL 3.3 context; false with the reason in `error`.
    bool Initialise(int size, std::string& error);
    // RGBA, straight alpha, rows from the top down; false (and nothing drawn) when the tree
    // has no visible model part. Leaves its own framebuffer bound.
    bool Draw(const engine::GameObject& root, const engine::Colour& team, std::vector<std::uint8_t>& rgba);

private:
    void Gather(const engine::GameObject& object, const glm::mat4& parentWorld, const engine::Colour& team);
    glm::mat4 Framing() const; // an orthographic view around every gathered part
    void Render(const glm::mat4& viewProjection);
    void Downsample(std::vector<std::uint8_t>& rgba) const;

    int size = 0;
    std::unique_ptr<PrimitiveMeshes> meshes;
    std::array<std::unique_ptr<InstanceBatch>, PrimitiveMeshes::KindCount> batches;
    std::unique_ptr<OffscreenTarget> target;
    ShaderProgram program;
    std::vector<std::uint8_t> large; // the picture at twice the size, reused
};
}
