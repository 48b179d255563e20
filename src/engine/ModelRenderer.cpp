/*
 * Reads model parts from JSON and measures the box they fill in the world. The list conversion
 * builds a plain vector through the single-part one, then assigns it to the shared list. Bounds
 * are computed anew on each call from the object's current transform.
 */
#include "engine/ModelRenderer.h"

#include "engine/JsonEnum.h"
#include "engine/JsonMath.h"
#include "engine/TransformMatrix.h"

namespace engine
{
namespace
{
constexpr JsonEnum<PrimitiveShape, 5> shapeNames({"box", "cylinder", "cone", "sphere", "capsule"});

template <class T>
void ReadIfPresent(const nlohmann::json& data, const char* key, T& value)
{
    if (data.contains(key))
        value = data.at(key).get<T>();
}
}

void from_json(const nlohmann::json& data, ModelPart& part)
{
    // Contains answers false for anything but an object, so without this check an array or number
    // would quietly become a default box.
    if (!data.is_object())
        throw nlohmann::json::type_error::create(302, "a model part is an object", &data);
    if (data.contains("shape"))
        part.shape = shapeNames.Read(data.at("shape"));
    ReadIfPresent(data, "size", part.size);
    ReadIfPresent(data, "offset", part.offset);
    ReadIfPresent(data, "rotation", part.rotation);
    ReadIfPresent(data, "colour", part.colour);
    ReadIfPresent(data, "teamColour", part.teamColour);
    ReadIfPresent(data, "name", part.name);
    if (data.contains("joint"))
        part.joint = ClipPose::ReadJoint(data.at("joint"));
}

void from_json(const nlohmann::json& data, SharedList<ModelPart>& parts) { parts = data.get<std::vector<ModelPart>>(); }

void ModelRenderer::Describe(ClassBuilder<ModelRenderer>& c)
{
    c.Name("ModelRenderer").Field("parts", &ModelRenderer::parts);
    DescribeRenderer(c);
}

Bounds ModelRenderer::bounds() const
{
    const glm::mat4 world = TransformMatrix::LocalToWorld(gameObject());
    // With no parts, the result stays a box of zero size at the object's position.
    Bounds result(Vector3(world[3]), Vector3(0.0f));
    bool first = true;
    for (const ModelPart& part : parts) {
        const glm::mat4 placed = world * TransformMatrix::Compose(part.offset, part.rotation, part.size);
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the index picks a side on one axis: corner 5 is (0.5, -0.5, 0.5).
            const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f, 1.0f);
            const Vector3 point(placed * local);
            // Starting from a real corner keeps the object's position from stretching the box.
            if (first)
                result = Bounds(point, Vector3(0.0f));
            else
                result.Encapsulate(point);
            first = false;
        }
    }
    return result;
}
}
