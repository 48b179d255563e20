#include "units/GridFile.h"

#include <algorithm>
#include <fstream>
#include <vector>

bool GridFile::Load(const std::string& file, BoolGrid& grid, std::string& error)
{
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        error = file + ": cannot be read";
        return false;
    }
    std::vector<std::string> rows;
    std::size_t width = 0;
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r') // files written with Windows line ends
            line.pop_back();
        width = std::max(width, line.size());
        rows.push_back(std::move(line));
    }
    if (input.bad()) {
        error = file + ": cannot be read";
        return false;
    }
    if (width == 0) {
        error = file + ": the grid has no cells";
        return false;
    }
    grid.Resize(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t z = 0; z < rows.size(); ++z)
        for (std::size_t x = 0; x < rows[z].size(); ++x)
            grid.Set(static_cast<int>(x), static_cast<int>(z), rows[z][x] == '#');
    return true;
}
