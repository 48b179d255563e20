/*
 * Registers the sprite's fields and works out its world bounds by carrying the four corners of its
 * local rectangle through the object's world matrix.
 */
#include "engine/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/JsonMath.h"
#include "engine/TransformMatrix.h"

namespace engine
{
void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c)
{
    c.Name("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("colour", &SpriteRenderer::colour)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("shaded", &SpriteRenderer::shaded)
        .Operation("SetColour", &SpriteRenderer::SetColour);
    DescribeRenderer(c);
}

Bounds SpriteRenderer::bounds() const
{
    const glm::mat4 world = TransformMatrix::LocalToWorld(gameObject());
    // The lower-left corner: size (2, 1) with pivot (0.5, 0.5) gives (-1, -0.5).
    const Vector2 low = -pivot * size;
    // Starts as an empty box on the first corner, so the world origin isn't drawn in.
    Bounds result(Vector3(world * glm::vec4(low, 0.0f, 1.0f)), Vector3(0.0f));
    for (int corner = 1; corner < 4; ++corner) {
        // Bit 0 adds the width and bit 1 the height, so corner 3 is the opposite one.
        const Vector2 local = low + Vector2((corner & 1) ? size.x : 0.0f, (corner & 2) ? size.y : 0.0f);
        result.Encapsulate(Vector3(world * glm::vec4(local, 0.0f, 1.0f)));
    }
    return result;
}
}
