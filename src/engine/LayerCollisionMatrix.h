#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
// Which of the 32 physics layers meet. Layers that don't meet neither push each other nor
// trigger. A new matrix lets every pair meet; a loaded one only the pairs its file lists.
//
// File: {"layers": [{"number": 8, "name": "UnitGround", "about": "..."}, ...],
//        "collisions": [{"pair": ["UnitGround", "Building"], "about": "..."}, ...]}
// "about" is free text for the reader. Problems are reported as "file: record: field: what
// is wrong", and a file with problems leaves the matrix as it was.
class LayerCollisionMatrix
{
public:
    static constexpr int layerCount = 32;

    LayerCollisionMatrix();

    bool Collides(int first, int second) const;
    // The layers that meet `layer`, as a layer mask.
    std::uint32_t Row(int layer) const { return rows[static_cast<std::size_t>(Wrap(layer))]; }
    void Set(int first, int second, bool collide);

    // -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;

    bool LoadFile(const std::string& file, std::vector<std::string>& problems);
    bool LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems);

private:
    static int Wrap(int layer) { return layer & (layerCount - 1); }

    std::array<std::uint32_t, layerCount> rows;
    std::array<std::string, layerCount> names;
};
}
