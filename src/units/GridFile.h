#pragma once

#include "core/BoolGrid.h"

#include <string>

// A walk grid drawn as text: line k is the row z = k, character i of a line is the cell x = i;
// '#' is blocked, any other character free. The grid is as wide as the longest line (short
// lines are free to the right) and as high as the number of lines.
class GridFile
{
public:
    // False, with `error` as "file: what is wrong", when the file cannot be read or holds no cell.
    static bool Load(const std::string& file, BoolGrid& grid, std::string& error);
};
