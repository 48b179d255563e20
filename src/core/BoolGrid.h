#pragma once

#include <vector>

// A rectangle of flags indexed [x, z], such as the map's walk grid (true = blocked).
class BoolGrid
{
public:
    BoolGrid() = default;
    BoolGrid(int width, int height, bool value = false) { Resize(width, height, value); }

    void Resize(int width, int height, bool value = false)
    {
        this->width = width;
        this->height = height;
        cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), value);
    }

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int z) const { return x >= 0 && z >= 0 && x < width && z < height; }

    // Callers check Contains first; the grid holds no sentinel border.
    bool Get(int x, int z) const { return cells[Offset(x, z)] != 0; }
    void Set(int x, int z, bool value) { cells[Offset(x, z)] = value ? 1 : 0; }

private:
    std::size_t Offset(int x, int z) const { return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(z); }

    int width = 0;
    int height = 0;
    std::vector<unsigned char> cells; // column by column: cell [x, z] at x * height + z, as the map data stores it
};
