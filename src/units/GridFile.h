#pragma once

#include "core/BoolGrid.h"

#include <string>

// A walk grid drawn as text: line k is the row z = k, character i of a line is the cell x = i;
// '#' is blocked, any other visible character or space free. Every line is as long as the
// first, and neither side may exceed the largest map the game supports.
class GridFile
{
public:
    // False, with `error` as "file: what is wrong", when the file cannot be read, holds no
    // cell, is larger than the largest map, has lines of different lengths or holds anything
    // but visible characters and spaces.
    static bool Load(const std::string& file, BoolGrid& grid, std::string& error);
};
