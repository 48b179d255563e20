#include "core/Map.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Extends.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/SoilLayer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "units/Collecting.h"
#include "units/GoldMine.h"
#include "units/Grid.h"
#include "units/Tree.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
const Quaternion flat = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f)); // soil tiles are drawn upright
}

void Map::Describe(engine::ClassBuilder<Map>& c)
{
    c.Name("Map")
        .Field("goldMine", &Map::goldMine)
        .Field("height", &Map::height)
        .Field("tree", &Map::tree)
        .Field("width", &Map::width)
        .Field("aiBuilding", &Map::aiBuilding)
        .Field("aiTree", &Map::aiTree)
        .Field("soilParent", &Map::soilParent);
}

const std::vector<Vector2>& Map::AIGoldMinePoints(const GoldMine& mine) const
{
    static const std::vector<Vector2> none;
    for (const auto& [entry, points] : aiGoldMine)
        if (entry == &mine)
            return points;
    return none;
}

Map::Key Map::KeyOf(const engine::GameObject& tile)
{
    const Vector3 at = tile.localPosition;
    return {std::ceil(2.0f * at.x), static_cast<int>(std::ceil(2.0f * at.z))};
}

int Map::SoildIdCalculate(float x, int z) const
{
    if (!soilParent)
        return -1;
    const engine::GameObject& soil = *soilParent;
    const Key target{2.0f * x, 2 * z};
    int low = 0;
    int high = soil.childCount() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const Key key = KeyOf(soil.GetChild(middle));
        if (Before(key, target))
            low = middle + 1;
        else if (Before(target, key))
            high = middle - 1;
        else
            return middle;
    }
    return -1;
}

bool Map::RottenSoilCheck(int id) const
{
    if (id < 0 || !soilParent || id >= soilParent->childCount())
        return true;
    const engine::GameObject& tile = soilParent->GetChild(id);
    return tile.name == rottenName || tile.tag == blockadeTag;
}

bool Map::RottenSoilCheck(Vector3 position) const
{
    return RottenSoilCheck(SoildIdCalculate(static_cast<float>(static_cast<int>(position.x)), static_cast<int>(position.z)));
}

void Map::RottenSoilCreate(Data& data)
{
    const engine::GameObject* rotten = Info::general ? Info::general->rottenSoil : nullptr;
    if (!rotten || !soilParent)
        return;
    const Vector3 p = data.Position();
    const int X = static_cast<int>(p.x);
    const int Z = static_cast<int>(p.z);
    const int d = static_cast<int>((p.z - static_cast<float>(Z)) * 2.0f); // 1 on the upper half of its cell along z
    const int R = static_cast<int>(static_cast<float>(data.GetBuilding()->gridSize) * 1.5f);
    const int side = R + 3;
    const int e = static_cast<int>(static_cast<float>(side) * 1.5f);
    // Whether a cell rots depends on its own tiles only, so every cell is found first, by the
    // indexes of the unchanged layer, and all of them rot at once.
    std::vector<RottingCell> cells;
    for (int a = -side; a <= side + d; ++a)
        for (int i = -side; i <= side + d; ++i) {
            const int x = X + a;
            const int z = Z + i;
            // A diamond around the building, one step wider on the positive sides when d is 1.
            if (Grid::IsOutOfRange(x, z) || std::abs(a) + std::abs(i) > e + d * ((a > 0 ? 1 : 0) + (i > 0 ? 1 : 0)))
                continue;
            const int t = SoildIdCalculate(static_cast<float>(x), z);
            int t2 = -1;
            if (!RottenSoilCheck(t) && QuarterTiles(t, x, z, t2))
                cells.push_back({t, t2, x, z});
        }
    RotCells(cells, *rotten);
}

bool Map::HasKey(int id, Key key) const
{
    if (id < 0 || id >= soilParent->childCount())
        return false;
    const Key found = KeyOf(soilParent->GetChild(id));
    return found.x == key.x && found.z == key.z;
}

// Guards the removal by index against a cell the layer does not cover as it should, which
// would otherwise remove another cell's tiles.
bool Map::QuarterTiles(int t, int x, int z, int& t2) const
{
    t2 = SoildIdCalculate(static_cast<float>(x) + 0.5f, z);
    const float column = 2.0f * static_cast<float>(x);
    return t2 >= 0 && HasKey(t + 1, {column, 2 * z + 1}) && HasKey(t2 + 1, {column + 1.0f, 2 * z + 1});
}

// The layer is left as rotting the cells one by one would leave it: a rotten tile has the
// key of the first quarter it replaces, so merging by key puts it where that quarter was.
void Map::RotCells(const std::vector<RottingCell>& cells, const engine::GameObject& rotten)
{
    if (cells.empty())
        return;
    engine::GameObject& soil = *soilParent;
    std::vector<engine::GameObject*> quarters;
    quarters.reserve(4 * cells.size());
    for (const RottingCell& cell : cells)
        for (const int id : {cell.t2 + 1, cell.t2, cell.t + 1, cell.t})
            quarters.push_back(&soil.GetChild(id));
    soil.scene()->DestroyImmediate(quarters);
    for (const RottingCell& cell : cells) {
        const Vector3 at(static_cast<float>(cell.x), 0.0f, static_cast<float>(cell.z));
        SoilLayer::Lay(soil, rotten, at, flat).name = rottenName;
    }
    // The new tiles came in key order, as the cells were found.
    soil.MergeLastChildren(static_cast<int>(cells.size()), [](const engine::GameObject& a, const engine::GameObject& b) { return Before(KeyOf(a), KeyOf(b)); });
}

GoldMine* Map::GoldMineFind(Vector2 position) const
{
    return ResourceFind(goldMine, position, std::numeric_limits<float>::infinity());
}

bool Map::InUpperHalf(Vector2 point) const
{
    return point.x + point.y > 0.5f * static_cast<float>(width + height);
}

void Map::ResourceSet(Collecting& collecting, engine::GameObject& building, int id)
{
    if (id == 0)
        return;
    const Vector2 point = Extends::ToVector2(building.position());
    ResourceCommon* found = id == 1 ? static_cast<ResourceCommon*>(ResourceFind(goldMine, point, static_cast<float>(Engine::goldDistance)))
                                    : ResourceFind(tree, point, static_cast<float>(Engine::lumberDistance));
    Data* data = building.GetComponent<Data>();
    if (!found) {
        collectingQueue.emplace_back(data);
        return;
    }
    found->CollectStart(*data->contender);
    collecting.CollectStart(*found);
}
