#pragma once

#include <glm/vec4.hpp>

namespace engine
{
// Red, green, blue and alpha in [0, 1]; in data files [r, g, b] or [r, g, b, a].
using Colour = glm::vec4;
}
