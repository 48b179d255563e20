#pragma once

#include "core/BoolGrid.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <glm/geometric.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine { class GameObject; }
class Collecting;
class Data;
class GoldMine;
class ResourceCommon;
class Tree;

// The map copied into the battle: its size and walk grid, its gold mines and trees, where the
// computer may build, the collecting buildings waiting for a free resource, and the soil layer
// that the undead rot around their buildings.
//
// Soil tiles are the children of `soilParent`, ordered by key (x part, then z part), where a
// tile at (tx, tz) within the layer has the key (ceil(2 tx), ceil(2 tz)). A cell (x, z) is
// covered by four quarter tiles with the keys (2x, 2z), (2x, 2z + 1), (2x + 1, 2z) and
// (2x + 1, 2z + 1), or, once rotten, by one tile named "RS" with the key (2x, 2z). Tiles tagged
// "Blockade" lie under fixed obstacles.
class Map : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Map>& c);

    inline static const std::string rottenName = "RS";
    inline static const std::string blockadeTag = "Blockade";

    std::vector<engine::Ref<GoldMine>> goldMine;
    int height = 50; // cells along z
    std::vector<engine::Ref<Data>> collectingQueue; // collecting buildings waiting for a free resource, in order of arrival
    std::vector<engine::Ref<Tree>> tree;
    int width = 50; // cells along x
    std::vector<Vector2> aiBuilding; // where the computer may place buildings
    // Filled at battle start: per gold mine, where the computer may place buildings near it.
    std::vector<std::pair<engine::Ref<GoldMine>, std::vector<Vector2>>> aiGoldMine;
    std::vector<Vector2> aiTree; // where the computer may place wood buildings
    engine::Ref<engine::GameObject> soilParent;
    BoolGrid grid; // filled at battle start; [x, z], true = blocked; only the path-finding grid touches it

    // The computer's building points near a mine; empty for a mine it has none for.
    const std::vector<Vector2>& AIGoldMinePoints(const GoldMine& mine) const;

    // Child index of the soil tile with the key (2x, 2z), -1 when there is none; x may carry a
    // half to reach the second column of a cell's quarter tiles.
    int SoildIdCalculate(float x, int z) const;
    // True where an undead building may stand without rotting: no tile, a rotten tile, or an obstacle's.
    bool RottenSoilCheck(int id) const;
    bool RottenSoilCheck(Vector3 position) const;
    // Rots the soil in a diamond around a completed undead building.
    void RottenSoilCreate(Data& data);

    // The free resource nearest to `position` strictly closer than `min`; the earlier one on a
    // tie; null when there is none.
    template <class R>
    static R* ResourceFind(const std::vector<engine::Ref<R>>& resource, Vector2 position, float min);
    GoldMine* GoldMineFind(Vector2 position) const;
    // Whether a ground point lies beyond the line through the map's middle that separates the
    // two corners a point mirror swaps: the half of the map a start at the top right is in.
    bool InUpperHalf(Vector2 point) const;
    // Binds a completed collecting building to a resource of kind `id` (1 gold, 2 wood; 0 none)
    // within its reach, or queues it until one is released.
    void ResourceSet(Collecting& collecting, engine::GameObject& building, int id);

private:
    struct Key
    {
        float x; // a float, so that a half cell in x can be asked for
        int z;
    };
    static Key KeyOf(const engine::GameObject& tile);
    static bool Before(Key tile, Key target) { return tile.x < target.x || (tile.x == target.x && tile.z < target.z); }
    bool HasKey(int id, Key key) const;
    // The child indexes of the four quarter tiles of a cell whose first one is at `t`; false
    // when the cell is not covered by exactly those four.
    bool QuarterTiles(int t, int x, int z, int& t2) const;
    // A cell about to rot: the indexes of its first quarter tile in each column, t and t2.
    struct RottingCell
    {
        int t;
        int t2;
        int x;
        int z;
    };
    void RotCells(const std::vector<RottingCell>& cells, const engine::GameObject& rotten);
};

template <class R>
R* Map::ResourceFind(const std::vector<engine::Ref<R>>& resource, Vector2 position, float min)
{
    R* nearest = nullptr;
    float best = min;
    for (const engine::Ref<R>& candidate : resource) {
        if (!candidate || candidate->occupied)
            continue;
        const float distance = glm::distance(candidate->position, position);
        if (distance < best) {
            best = distance;
            nearest = candidate.Get();
        }
    }
    return nearest;
}
