#include "core/MapTemplates.h"

#include "core/DataProblem.h"
#include "core/Info.h"
#include "core/JsonFile.h"
#include "core/Map.h"
#include "core/MapInitializer.h"
#include "core/MapLayout.h"
#include "core/SoilLayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonMath.h"
#include "units/GoldMine.h"
#include "units/Tree.h"

#include <algorithm>
#include <filesystem>

namespace
{
using nlohmann::json;

const std::string goldMineGroup = "GoldMines";
const std::string treeGroup = "Trees";
const std::string rockGroup = "Rocks";
const std::string soilGroup = "Soil";

json Group(const std::string& name, json children)
{
    return json{{"name", name}, {"children", std::move(children)}};
}

Vector3 CellPoint(Vector2 point) { return Vector3(point.x, 0.0f, point.y); }

std::vector<bool> ColumnByColumn(const BoolGrid& grid)
{
    std::vector<bool> flat;
    flat.reserve(static_cast<std::size_t>(grid.Width()) * static_cast<std::size_t>(grid.Height()));
    for (int x = 0; x < grid.Width(); ++x)
        for (int z = 0; z < grid.Height(); ++z)
            flat.push_back(grid.Get(x, z));
    return flat;
}

std::string NumberedName(const std::string& piece, std::size_t index) { return piece + " " + std::to_string(index); }

// The component entry of `type` in a loaded piece, or null.
json* ComponentOf(json& piece, const std::string& type)
{
    const auto components = piece.find("components");
    if (components == piece.end())
        return nullptr;
    auto found = std::find_if(components->begin(), components->end(), [&](const json& entry) { return entry.value("type", "") == type; });
    return found == components->end() ? nullptr : &*found;
}
}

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
    const std::size_t before = problems.size();
    maps.clear();
    if (!LoadPieces((std::filesystem::path(dataDir) / piecesFolder).string(), problems))
        return false;
    for (const MapLayout::Entry& entry : MapLayout::maps)
        maps.push_back(LoadMap(MapLayout::FileOf(std::string(entry.name), dataDir), entry.name, problems));
    return problems.size() == before;
}

engine::GameObject* MapTemplates::LoadMap(const std::string& file, std::string_view offeredName, std::vector<std::string>& problems)
{
    if (!std::filesystem::exists(file)) {
        problems.push_back(DataProblem::Line(file, "map", "file", "missing, but the game offers the map \"" + std::string(offeredName) + "\""));
        return nullptr;
    }
    MapLayout layout;
    if (!MapLayout::Load(file, layout, problems))
        return nullptr;
    // A map is played only when it keeps every rule of a fair, reachable skirmish map.
    const std::size_t before = problems.size();
    layout.Validate(file, problems);
    return problems.size() == before ? Build(layout, file, problems) : nullptr;
}

bool MapTemplates::LoadPieces(const std::string& folder, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    for (const std::string& name : {goldMinePiece, treePiece, rockPiece, soilPiece, stumpPiece, fallingTreePiece}) {
        const std::string file = (std::filesystem::path(folder) / (name + ".json")).string();
        json piece;
        if (!JsonFile::Read(file, name, piece, problems) || !library.LoadJson(file, piece, problems))
            continue;
        piece["name"] = name;
        piece.erase("about"); // a note for whoever edits the file, not copied into every map
        const bool resource = name == goldMinePiece || name == treePiece;
        if (resource && !ComponentOf(piece, name))
            problems.push_back(DataProblem::Line(file, name, "components", "needs a \"" + name + "\" component"));
        else
            pieces[name] = std::move(piece);
    }
    return problems.size() == before;
}

json MapTemplates::Piece(const std::string& name, const std::string& objectName, Vector3 position) const
{
    json piece = pieces.at(name);
    piece["name"] = objectName;
    piece["position"] = position;
    return piece;
}

json MapTemplates::Resources(const std::string& piece, const std::string& group, const std::vector<MapLayout::Resource>& resources, json& paths) const
{
    json children = json::array();
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const std::string name = NumberedName(piece, i);
        json object = Piece(piece, name, CellPoint(resources[i].position));
        json& fields = (*ComponentOf(object, piece))["fields"];
        fields["value"] = resources[i].value;
        fields["position"] = resources[i].position;
        children.push_back(std::move(object));
        paths.push_back(group + "/" + name);
    }
    return Group(group, std::move(children));
}

json MapTemplates::Rocks(const MapLayout& layout) const
{
    json children = json::array();
    for (std::size_t i = 0; i < layout.rock.size(); ++i)
        children.push_back(Piece(rockPiece, NumberedName(rockPiece, i), CellPoint(layout.rock[i])));
    return Group(rockGroup, std::move(children));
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
    if (layout.walkGrid.Width() != layout.width || layout.walkGrid.Height() != layout.height)
        problems.push_back(DataProblem::Line(file, "map", "layout", "the walk grid does not match the map's size"));
    return problems.size() == before;
}

engine::GameObject* MapTemplates::Build(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems)
{
    const std::size_t before = problems.size();
    for (const std::string& name : {goldMinePiece, treePiece, rockPiece, soilPiece, stumpPiece, fallingTreePiece})
        if (!pieces.contains(name))
            problems.push_back(DataProblem::Line(file, layout.name, "pieces", "the piece \"" + name + "\" is not loaded"));
    if (library.Find(layout.name))
        problems.push_back(DataProblem::Line(file, layout.name, "name", "\"" + layout.name + "\" already names a map or a map piece"));
    if (problems.size() != before || !CheckStarts(layout, file, problems))
        return nullptr;

    json minePaths = json::array();
    json treePaths = json::array();
    json children = json::array();
    children.push_back(Resources(goldMinePiece, goldMineGroup, layout.goldMine, minePaths));
    children.push_back(Resources(treePiece, treeGroup, layout.tree, treePaths));
    children.push_back(Rocks(layout));
    const json soilLayer{{"type", "SoilLayer"}, {"fields", {{"tile", "@" + soilPiece}, {"width", layout.width}, {"height", layout.height}}}};
    children.push_back(json{{"name", soilGroup}, {"components", json::array({soilLayer})}});
    const json map{{"type", "Map"},
                   {"fields", {{"width", layout.width}, {"height", layout.height}, {"goldMine", minePaths}, {"tree", treePaths}, {"soilParent", soilGroup}}}};
    const json initializer{{"type", "MapInitializer"},
                           {"fields", {{"stump", "@" + stumpPiece}, {"tree", "@" + fallingTreePiece}, {"map", ""}}}};
    json root{{"name", layout.name}, {"components", json::array({map, initializer})}, {"children", std::move(children)}};
    if (!library.LoadJson(file, std::move(root), problems))
        return nullptr;
    engine::GameObject& made = *library.Find(layout.name);
    FillData(made, layout);
    return &made;
}

// The references went through the template data, so that they name paths in the tree; the
// plain data goes in directly.
void MapTemplates::FillData(engine::GameObject& made, const MapLayout& layout)
{
    Map& map = *made.GetComponent<Map>();
    map.aiBuilding = layout.aiBuilding;
    map.aiTree = layout.aiTree;
    MapInitializer& start = *made.GetComponent<MapInitializer>();
    start.contenderInfo = layout.contenderInfo;
    start.goldPosition = layout.goldPosition;
    start.grid = ColumnByColumn(layout.walkGrid);
    made.Find(soilGroup)->GetComponent<SoilLayer>()->blockade = start.grid; // obstacles stand exactly on the blocked cells
}
