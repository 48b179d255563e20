/*
 * Reads a text file into a BoolGrid. Load gathers the rows in memory and passes each one to
 * LineProblem as it arrives; the grid is resized and filled only after the last check. A failed
 * load therefore leaves the caller's grid as it was and sets only the error text.
 */
#include "units/GridFile.h"

#include "core/MapLayout.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
constexpr std::size_t largestSide = static_cast<std::size_t>(MapLayout::largestSide);
// A grid of the largest size with a Windows line end on every line; anything bigger is not
// read at all.
constexpr std::uintmax_t largestFile = (largestSide + 2) * largestSide;

// Bytes above 127 fail too: where char is signed they are negative and lie below the space,
// otherwise above the tilde.
bool IsCellCharacter(char c) { return c >= ' ' && c <= '~'; }

// What is wrong with line `z` of a grid whose first line is `width` long; empty when nothing.
std::string LineProblem(const std::string& line, std::size_t z, std::size_t width)
{
    const std::string where = "line " + std::to_string(z + 1) + ": ";
    // Characters are tested before lengths, so a stray byte is reported at its own column and not
    // as a wrong line length. The cast prints byte 0xC3 as 195 and not as -61.
    for (std::size_t x = 0; x < line.size(); ++x)
        if (!IsCellCharacter(line[x]))
            return where + "byte " + std::to_string(static_cast<unsigned char>(line[x])) + " at column " + std::to_string(x + 1) +
                   " is not a visible character or a space";
    if (line.size() > largestSide)
        return where + std::to_string(line.size()) + " cells, more than the largest map's " + std::to_string(largestSide);
    if (line.size() != width)
        return where + std::to_string(line.size()) + " cells, but the first line has " + std::to_string(width);
    return {};
}
}

bool GridFile::Load(const std::string& file, BoolGrid& grid, std::string& error)
{
    // With an error code the size query does not throw; a failure shows in `size`.
    std::error_code size;
    const std::uintmax_t bytes = std::filesystem::file_size(file, size);
    std::ifstream input(file, std::ios::binary);
    if (size || !input) {
        error = file + ": cannot be read";
        return false;
    }
    if (bytes > largestFile) {
        error = file + ": " + std::to_string(bytes) + " bytes, more than a grid of the largest map (" + std::to_string(largestSide) + " x " +
                std::to_string(largestSide) + ") takes";
        return false;
    }
    std::vector<std::string> rows;
    for (std::string line; std::getline(input, line);) {
        if (!line.empty() && line.back() == '\r') // files written with Windows line ends
            line.pop_back();
        // The first line is measured against itself, so only its characters and the largest side
        // can fail it.
        const std::size_t width = rows.empty() ? line.size() : rows.front().size();
        if (const std::string problem = LineProblem(line, rows.size(), width); !problem.empty()) {
            error = file + ": " + problem;
            return false;
        }
        rows.push_back(std::move(line));
    }
    // The loop also stops on a read error; without this test a partly read file would load as a
    // shorter map.
    if (input.bad()) {
        error = file + ": cannot be read";
        return false;
    }
    // Lines after an empty first one must be empty too, so this catches both no lines and nothing
    // but empty lines.
    if (rows.empty() || rows.front().empty()) {
        error = file + ": the grid has no cells";
        return false;
    }
    // The byte limit does not bound the line count, since many short lines fit into it.
    if (rows.size() > largestSide) {
        error = file + ": " + std::to_string(rows.size()) + " lines, more than the largest map's " + std::to_string(largestSide);
        return false;
    }
    grid.Resize(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t z = 0; z < rows.size(); ++z)
        for (std::size_t x = 0; x < rows[z].size(); ++x)
            grid.Set(static_cast<int>(x), static_cast<int>(z), rows[z][x] == '#');
    return true;
}
