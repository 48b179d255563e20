#pragma once

#include "engine/Renderer.h"

#include <string>

namespace engine
{
// A flat sprite in the object's local x-y plane: `size` units, placed around `pivot`
// (0..1 of the size; (0, 0.5) grows to the right, as a bar's fill does when its x scale
// shrinks). Turned 90 degrees about x it lies on the ground: soil and fog tiles, selection
// rings and placement tiles are sprites. The scene renderer batches all sprites of a frame
// into a few draw calls, so layers of thousands of tiles (one object per cell) stay cheap.
// The colour multiplies the material's colour when a material is set. Sprite names are the
// built-in shapes ("", "square", "circle", "ring", "soft", "rounded", "frame").
class SpriteRenderer : public Renderer
{
public:
    static void Describe(ClassBuilder<SpriteRenderer>& c);

    SpriteRenderer() { castShadows = false; }

    std::string sprite;
    Colour colour{1.0f};
    Vector2 size{1.0f};
    Vector2 pivot{0.5f};
    bool billboard = false; // the object, and its children with it, faces the camera (health bars)
    bool shaded = true;     // lit by the sun and darkened by shadows; off for markers and bars

    void SetColour(Colour value) { colour = value; }
    Colour DrawnColour() const { return colour * MaterialColour(); }

    Bounds bounds() const override;
};
}
