#include "units/FogOfWar.h"

#include "control/Player.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Map.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "units/Grid.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
constexpr float updatePeriod = 0.2f; // seconds between unit passes
constexpr int unitSight = 5;         // half-width of a unit's view
constexpr int buildingSightExtra = 3; // a building sees this much beyond 1.5 times its footprint
const std::string fogUpdate = "FogUpdate";

int Positive(int k)
{
    return k >= 1 ? 1 : 0;
}
}

void FogOfWar::TypeB::Reveal(int m, int n)
{
    int& count = f->visibilityInfo[f->Offset(m, n)];
    count += result;
    f->visibility.Set(m, n, count > 0);
    f->TileShow(m, n, count <= 0);
}

void FogOfWar::TypeU::Reveal(int m, int n)
{
    f->visibilityTemp.Set(m, n, true);
}

void FogOfWar::Beginning(Map& map)
{
    visibility.Resize(map.width, map.height);
    visibilityTemp.Resize(map.width, map.height);
    const auto cells = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    visibilityInfo.assign(cells, 0);
    fog.assign(cells, nullptr);
    engine::GameObject& self = gameObject();
    // A scene that brings no tile template shows no fog and so forbids nothing.
    if (self.childCount() == 0)
        return;
    const engine::GameObject& tile = self.GetChild(0);
    for (int x = 0; x < map.width; ++x)
        for (int z = 0; z < map.height; ++z) {
            engine::GameObject& copy = engine::GameObject::Instantiate(tile, &self);
            copy.localPosition = Vector3(static_cast<float>(x), static_cast<float>(z), 0.0f);
            copy.localRotation = tile.localRotation;
            copy.name = std::to_string(z + x * map.height);
            engine::Renderer* renderer = copy.GetComponentInChildren<engine::Renderer>();
            if (renderer)
                renderer->enabled = true;
            fog[Offset(x, z)] = renderer;
        }
    engine::GameObject::DestroyImmediate(self.GetChild(0));
    if (self.activeInHierarchy())
        StartRoutine(fogUpdate, FogUpdate(this, Info::player ? Info::player->contender : nullptr));
}

void FogOfWar::RevealStatic(Data& data, int result)
{
    const Vector3 position = data.Position();
    int x = 0;
    int z = 0;
    Grid::GetIntAxis(position, x, z);
    const int size = static_cast<int>(static_cast<float>(data.GetBuilding()->gridSize) * 1.5f) + buildingSightExtra;
    // Buildings of an even size stand on a cell corner; their view is centred on it.
    const int addition = static_cast<int>(2.0f * (position.z - static_cast<float>(z)));
    typeB.Set(result);
    Reveal(typeB, size, x, z, addition);
}

// The square of half-width `size` cut by a diamond of radius 1.5 `size`: an octagon.
void FogOfWar::Reveal(IType& type, int size, int x, int z, int addition)
{
    const int radius = static_cast<int>(static_cast<float>(size) * 1.5f);
    for (int i = -size; i <= size + addition; ++i)
        for (int j = -size; j <= size + addition; ++j)
            if (visibility.Contains(x + i, z + j) && std::abs(i) + std::abs(j) <= radius + addition * (Positive(i) + Positive(j)))
                type.Reveal(x + i, z + j);
}

// Outside the map everything counts as fogged.
bool FogOfWar::Check(Vector3 position) const
{
    int x = 0;
    int z = 0;
    Grid::GetIntAxis(position, x, z);
    if (!visibility.Contains(x, z))
        return true;
    const engine::Renderer* tile = fog[Offset(x, z)].Get();
    return tile && tile->enabled;
}

// The user's unit list is read anew on every pass, so units that join later are seen too.
// A pass without units only undoes the last pass's unit views: after one such pass the
// tiles show the buildings' view, which RevealStatic keeps up at once, so the next ones are
// skipped (a battle of computer sides never has a user's unit).
engine::Routine FogOfWar::FogUpdate(FogOfWar* fogOfWar, engine::Ref<Contender> user)
{
    const std::vector<engine::Ref<Data>> none;
    bool unitsSeen = true;
    while (true) {
        const Contender* side = user.Get();
        const std::vector<engine::Ref<Data>>& units = side ? side->armyUnit : none;
        const bool anyUnit = std::any_of(units.begin(), units.end(), [](const engine::Ref<Data>& unit) { return static_cast<bool>(unit); });
        if (anyUnit || unitsSeen)
            fogOfWar->UnitPass(units);
        unitsSeen = anyUnit;
        co_await engine::WaitSeconds{updatePeriod};
    }
}

// Unit views are not remembered: each pass starts again from the buildings' view.
void FogOfWar::UnitPass(const std::vector<engine::Ref<Data>>& unit)
{
    visibilityTemp = visibility;
    for (const engine::Ref<Data>& entry : unit)
        if (const Data* data = entry.Get()) {
            const Vector3 cell = Main::Vector3Round(data->Position());
            Reveal(typeU, unitSight, static_cast<int>(cell.x), static_cast<int>(cell.z), 0);
        }
    for (int x = 0; x < visibility.Width(); ++x)
        for (int z = 0; z < visibility.Height(); ++z)
            TileShow(x, z, !visibilityTemp.Get(x, z));
}

void FogOfWar::TileShow(int x, int z, bool shown)
{
    engine::Renderer* tile = fog[Offset(x, z)].Get();
    if (tile && tile->enabled != shown)
        tile->enabled = shown;
}
