#pragma once

#include "engine/Vectors.h"

#include <vector>

// One list of ground points; a map keeps one per gold mine.
class ListVector2
{
public:
    std::vector<Vector2> list;
};
