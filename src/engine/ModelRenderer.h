#pragma once

#include "engine/ClipPose.h"
#include "engine/Renderer.h"
#include "engine/SharedList.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
enum class PrimitiveShape
{
    Box,
    Cylinder,
    Cone,
    Sphere,
    Capsule,
};

// One primitive of a model, in the object's local space: a shape filling a box of `size`
// centred at `offset` and turned by `rotation`. In data files:
// {"shape": "box", "size": [x, y, z], "offset": [x, y, z], "rotation": [deg, deg, deg],
//  "colour": [r, g, b], "teamColour": true, "name": "Sword", "joint": "armRight"}.
struct ModelPart
{
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size{1.0f};
    Vector3 offset{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Colour colour{1.0f};
    bool teamColour = false; // drawn in the renderer's material colour instead of `colour`
    std::string name;
    Joint joint = Joint::None; // which limb of the clip poses moves this part
};

void from_json(const nlohmann::json& data, ModelPart& part);
void from_json(const nlohmann::json& data, SharedList<ModelPart>& parts);

// The visual model of an object: a list of primitive parts. Parts flagged `teamColour`
// take the colour of the renderer's material, whose name is the entity's side colour
// ("TeamBlue"); the factory swaps the name when an entity joins a side. The model is posed
// by the Animation found on its object or above it.
class ModelRenderer : public Renderer
{
public:
    static void Describe(ClassBuilder<ModelRenderer>& c);

    SharedList<ModelPart> parts; // shared by the copies of one template until one changes its own

    // World-space box around every part in its rest pose.
    Bounds bounds() const override;
};
}
