/*
 * Resolves the material name to a colour on every call.
 */
#include "engine/Renderer.h"

#include "engine/MaterialLibrary.h"

namespace engine
{
Colour Renderer::MaterialColour() const { return material.empty() ? Colour(1.0f) : MaterialLibrary::ColourOf(material); }
}
