/*
 * Loads map pieces and the offered maps from data files, and builds a map's object tree from those
 * pieces when it is first asked for. LoadAll fills `library` first, because the check of each
 * layout looks up pieces there. `layouts` and `files` then follow the order of MapLayout::maps, so
 * one map id indexes all three. Played passes a usable layout to Build, which copies pieces into
 * groups under one root and keeps the tree in `built` under the layout's name. Later calls for
 * that map return the same tree.
 */
#include "core/MapTemplates.h"

#include "core/DataProblem.h"
#include "core/Info.h"
#include "core/JsonFile.h"
#include "core/Map.h"
#include "core/MapInitializer.h"
#include "core/MapLayout.h"
#include "core/SoilLayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "units/GoldMine.h"
#include "units/Tree.h"

#include <algorithm>
#include <filesystem>

namespace
{
const std::string goldMineGroup = "GoldMines";
const std::string treeGroup = "Trees";
const std::string rockGroup = "Rocks";
const std::string soilGroup = "Soil";

// LoadPieces and CheckBuildable both walk this list, so a name added here needs its own file and
// holds back every map until it loads. It stores addresses, so setting it up does not read strings
// that another source file may not have constructed yet.
const std::string* const allPieces[] = {&MapTemplates::goldMinePiece, &MapTemplates::treePiece, &MapTemplates::rockPiece,
                                        &MapTemplates::soilPiece, &MapTemplates::stumpPiece, &MapTemplates::fallingTreePiece};

// Cell (x, z) lands at x * height + z: on a 50 x 50 grid, cell (2, 3) becomes entry 103. Code that
// indexes the result must use the same order.
std::vector<bool> ColumnByColumn(const BoolGrid& grid)
{
    std::vector<bool> flat;
    flat.reserve(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height()));
    for (int x = 0; x < grid.Width(); ++x)
        for (int z = 0; z < grid.Height(); ++z)
            flat.push_back(grid.Get(x, z));
    return flat;
}

bool HasComponentNamed(const engine::GameObject& object, const std::string& type)
{
    const auto& components = object.Components();
    return std::any_of(components.begin(), components.end(), [&](const auto& component) { return component->Class().name == type; });
}

engine::GameObject& Group(const std::string& name, engine::GameObject& root)
{
    return root.AddChild(std::make_unique<engine::GameObject>(name));
}
}

// Registering here ensures the classes are known before LoadAll can read a piece that names one.
MapTemplates::MapTemplates()
{
    // The classes a map template names besides the engine's renderers and colliders.
    engine::ComponentRegistry::Register<Map>();
    engine::ComponentRegistry::Register<MapInitializer>();
    engine::ComponentRegistry::Register<SoilLayer>();
    engine::ComponentRegistry::Register<GoldMine>();
    engine::ComponentRegistry::Register<Tree>();
}

bool MapTemplates::LoadAll(const std::string& dataDir, std::vector<std::string>& problems)
{
    // The caller's list may already hold lines, so success means that it did not grow, not that it
    // is empty.
    const std::size_t before = problems.size();
    layouts.clear();
    files.clear();
    // When a piece fails, no map is read and `layouts` stays empty, so Played answers null for
    // every id.
    if (!LoadPieces((std::filesystem::path(dataDir) / piecesFolder).string(), problems))
        return false;
    for (const MapLayout::Entry& entry : MapLayout::maps) {
        files.push_back(MapLayout::FileOf(std::string(entry.name), dataDir));
        // A failed map still takes its slot as a null pointer. If map 0 fails, map 1 keeps its id
        // and is still tried.
        layouts.push_back(LoadMap(files.back(), entry.name, problems));
    }
    return problems.size() == before;
}

std::unique_ptr<MapLayout> MapTemplates::LoadMap(const std::string& file, std::string_view offeredName, std::vector<std::string>& problems)
{
    if (!std::filesystem::exists(file)) {
        problems.push_back(DataProblem::Line(file, "map", "file", "missing, but the game offers the map \"" + std::string(offeredName) + "\""));
        return nullptr;
    }
    auto layout = std::make_unique<MapLayout>();
    if (!MapLayout::Load(file, *layout, problems))
        return nullptr;
    // A map is played only when it keeps every rule of a fair, reachable skirmish map.
    const std::size_t before = problems.size();
    // Validate returns nothing, so comparing the problem count before and after shows whether a
    // rule was broken.
    layout->Validate(file, problems);
    if (problems.size() != before || !CheckBuildable(*layout, file, problems))
        return nullptr;
    return layout;
}

bool MapTemplates::LoadPieces(const std::string& folder, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    // A bad piece does not end the loop, so one run reports the faults of all pieces.
    for (const std::string* name : allPieces) {
        const std::string file = (std::filesystem::path(folder) / (*name + ".json")).string();
        nlohmann::json piece;
        if (!JsonFile::Read(file, *name, piece, problems))
            continue;
        // The list's name replaces any name in the file, so lookups by the listed name work
        // whatever the file says.
        piece["name"] = *name;
        if (!library.LoadJson(file, std::move(piece), problems))
            continue;
        const bool resource = *name == goldMinePiece || *name == treePiece;
        // Resources dereferences this component without a null check, so a mine or tree piece
        // lacking it must be rejected here.
        if (resource && !HasComponentNamed(*library.Find(*name), *name))
            problems.push_back(DataProblem::Line(file, *name, "components", "needs a \"" + *name + "\" component"));
    }
    return problems.size() == before;
}

engine::GameObject* MapTemplates::Find(const std::string& name) const
{
    if (engine::GameObject* piece = library.Find(name))
        return piece;
    const auto found = built.find(name);
    return found == built.end() ? nullptr : found->second.get();
}

engine::GameObject* MapTemplates::Played(int mapId)
{
    // The negative test comes before the cast, which would turn -1 into a huge index. A null slot
    // means that the map failed to load.
    if (mapId < 0 || static_cast<std::size_t>(mapId) >= layouts.size() || !layouts[static_cast<std::size_t>(mapId)])
        return nullptr;
    const MapLayout& layout = *layouts[static_cast<std::size_t>(mapId)];
    if (engine::GameObject* made = Find(layout.name))
        return made;
    std::vector<std::string> problems; // none: the layout passed every check when it loaded
    return Build(layout, files[static_cast<std::size_t>(mapId)], problems);
}

// What Build needs of the pieces and the layout.
bool MapTemplates::CheckBuildable(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems) const
{
    const std::size_t before = problems.size();
    for (const std::string* name : allPieces)
        if (!library.Find(*name) || ((*name == goldMinePiece || *name == treePiece) && !HasComponentNamed(*library.Find(*name), *name)))
            problems.push_back(DataProblem::Line(file, layout.name, "pieces", "the piece \"" + *name + "\" is not loaded"));
    // Build stores the tree under this name, so a free name keeps it from replacing an earlier map
    // or being hidden by a piece, which Find looks up first.
    if (Find(layout.name))
        problems.push_back(DataProblem::Line(file, layout.name, "name", "\"" + layout.name + "\" already names a map or a map piece"));
    return problems.size() == before && CheckStarts(layout, file, problems);
}

// The bootstrap gives each start entry a race slot and plays entry id 0 itself.
bool MapTemplates::CheckStarts(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems) const
{
    const std::size_t before = problems.size();
    if (layout.contenderInfo.size() > Info::contenderRace.size())
        problems.push_back(DataProblem::Line(file, "map", "start",
                                             std::to_string(layout.contenderInfo.size()) + " entries, at most " + std::to_string(Info::contenderRace.size())));
    const auto users = std::count_if(layout.contenderInfo.begin(), layout.contenderInfo.end(), [](const ContenderInfo& info) { return info.id == 0; });
    if (users != 1)
        problems.push_back(DataProblem::Line(file, "map", "start", std::to_string(users) + " entries with id 0, expected exactly 1"));
    // FillData flattens the grid by its own size while the soil layer gets the layout's size; a
    // mismatch would shift cells between columns.
    if (layout.walkGrid.Width() != layout.width || layout.walkGrid.Height() != layout.height)
        problems.push_back(DataProblem::Line(file, "map", "layout", "the walk grid does not match the map's size"));
    return problems.size() == before;
}

// Copies the piece, leaving the library's object unchanged. The point's y becomes world z at
// height 0: (3.5, 7) is placed at (3.5, 0, 7). The piece must be loaded, which CheckBuildable
// ensures.
engine::GameObject& MapTemplates::Place(const std::string& piece, std::size_t index, Vector2 point, engine::GameObject& group) const
{
    engine::GameObject& placed = group.AddChild(engine::Scene::Copy(*library.Find(piece)));
    placed.name = piece + " " + std::to_string(index);
    placed.localPosition = Vector3(point.x, 0.0f, point.y);
    return placed;
}

// `listed` receives the components in layout order, so mine i in the map matches entry i of
// `goldPosition`. R must be the component class that the piece carries.
template <class R>
void MapTemplates::Resources(const std::string& piece, const std::vector<MapLayout::Resource>& resources, engine::GameObject& group,
                             std::vector<engine::Ref<R>>& listed) const
{
    for (std::size_t i = 0; i < resources.size(); ++i) {
        R& resource = *Place(piece, i, resources[i].position, group).template GetComponent<R>();
        resource.value = resources[i].value;
        resource.position = resources[i].position;
        listed.emplace_back(resource);
    }
}

engine::GameObject* MapTemplates::Build(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems)
{
    // Checking before anything is created means that a refused layout leaves no partial tree
    // behind. It also refuses a name already built, which is why Played looks for an existing tree
    // first.
    if (!CheckBuildable(layout, file, problems))
        return nullptr;
    auto root = std::make_unique<engine::GameObject>(layout.name);
    Map& map = root->AddComponent<Map>();
    MapInitializer& start = root->AddComponent<MapInitializer>();
    map.width = layout.width;
    map.height = layout.height;
    Resources(goldMinePiece, layout.goldMine, Group(goldMineGroup, *root), map.goldMine);
    Resources(treePiece, layout.tree, Group(treeGroup, *root), map.tree);
    engine::GameObject& rocks = Group(rockGroup, *root);
    for (std::size_t i = 0; i < layout.rock.size(); ++i)
        Place(rockPiece, i, layout.rock[i], rocks);
    engine::GameObject& soil = Group(soilGroup, *root);
    SoilLayer& soilLayer = soil.AddComponent<SoilLayer>();
    // The tile, like the stump and falling tree below, refers to the library's own object and not
    // a copy, so the library must outlive the built map.
    soilLayer.tile = library.Find(soilPiece);
    soilLayer.width = layout.width;
    soilLayer.height = layout.height;
    map.soilParent = soil;
    start.stump = library.Find(stumpPiece);
    start.tree = library.Find(fallingTreePiece);
    start.map = map;
    // FillData looks up the components and the soil group in the tree, so it runs once they are
    // all attached.
    FillData(*root, layout);
    // The reference is taken before the move, which leaves `root` null; the object itself stays at
    // the same address.
    engine::GameObject& made = *root;
    built[layout.name] = std::move(root);
    return &made;
}

void MapTemplates::FillData(engine::GameObject& made, const MapLayout& layout)
{
    Map& map = *made.GetComponent<Map>();
    map.aiBuilding = layout.aiBuilding;
    map.aiTree = layout.aiTree;
    MapInitializer& start = *made.GetComponent<MapInitializer>();
    start.contenderInfo = layout.contenderInfo;
    start.goldPosition = layout.goldPosition;
    start.grid = ColumnByColumn(layout.walkGrid);
    // Reads `start.grid`, so it must follow the line that fills it.
    made.Find(soilGroup)->GetComponent<SoilLayer>()->blockade = start.grid; // obstacles stand exactly on the blocked cells
}
