#include "core/MapLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace
{
using nlohmann::json;

constexpr int largestSize = 4;       // main building footprint, the largest of any building
constexpr int mineSize = 2;          // the square a gold mine blocks, and frees when it runs dry
constexpr int woodBuildingSize = 2;  // footprint of a wood building standing on a wood site
constexpr int maxMapSide = 1024;     // anything larger is a typing error, not a map
constexpr int maxStartId = 9;        // start marks are written "start 0" to "start 9"
constexpr float goldReach = 6.0f;    // a main building binds a mine strictly closer than this
constexpr float lumberReach = 8.0f;  // a wood building binds a tree strictly closer than this
constexpr float unitReach = 8.0f;    // starting units stand this close to their main building
constexpr int sitesPerStart = 30;
constexpr int woodSitesPerStart = 3;

enum class Ground { Free, Rock, Tree, GoldMine, BuildingSite, WoodSite, MineSite, Start };

class Meaning
{
public:
    Ground ground = Ground::Free;
    int startId = 0; // the start entry a start mark belongs to
};

using Legend = std::map<char, Meaning>;

std::optional<Meaning> MeaningOf(const std::string& text)
{
    static const std::array<std::pair<std::string_view, Ground>, 7> words{{
        {"ground", Ground::Free},
        {"rock", Ground::Rock},
        {"tree", Ground::Tree},
        {"gold mine", Ground::GoldMine},
        {"building site", Ground::BuildingSite},
        {"wood site", Ground::WoodSite},
        {"mine site", Ground::MineSite},
    }};
    for (const auto& [word, ground] : words)
        if (text == word)
            return Meaning{ground, 0};
    constexpr std::string_view start = "start ";
    if (text.size() == start.size() + 1 && text.starts_with(start) && std::isdigit(static_cast<unsigned char>(text.back())))
        return Meaning{Ground::Start, text.back() - '0'};
    return std::nullopt;
}

std::string Number(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string CellText(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }
std::string PointText(Vector2 point) { return "(" + Number(point.x) + ", " + Number(point.y) + ")"; }
std::string StartMark(int id) { return "\"start " + std::to_string(id) + "\""; }

Vector2 Ground2(const Vector3& position) { return {position.x, position.z}; }

// Where a building of `size` cells stands when it is put on `site`: half a cell lower for an
// even size, so that its footprint is centred on the site's corner.
Vector2 PlacedAt(Vector2 site, int size) { return site - Vector2(0.5f) * static_cast<float>((size + 1) % 2); }

// Calls visit(x, z) for every cell the game blocks for something of `size` cells standing at
// `position`: the position truncated, offset by -(size / 3).
template <class Visit>
void ForFootprint(Vector2 position, int size, Visit visit)
{
    const int px = static_cast<int>(position.x);
    const int pz = static_cast<int>(position.y);
    const int low = -(size / 3);
    for (int i = low; i < low + size; ++i)
        for (int j = low; j < low + size; ++j)
            visit(px + i, pz + j);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Reads one map file into a MapLayout, collecting every fault instead of stopping at the first.
class MapReader
{
public:
    MapReader(const std::string& file, std::vector<std::string>& problems) : file(file), problems(problems) {}

    void Read(MapLayout& out)
    {
        json root;
        if (!Parse(root))
            return;
        const json* name = Member(root, "map", "name", &json::is_string, "a string");
        if (name)
            out.name = name->get<std::string>();
        const bool sized = ReadInt(root, "map", "width", 1, maxMapSide, out.width) & ReadInt(root, "map", "height", 1, maxMapSide, out.height);
        const Legend legend = ReadLegend(root);
        ReadStockDefaults(root);
        const json* layout = Member(root, "map", "layout", &json::is_array, "an array of strings");
        const std::size_t before = problems.size();
        if (sized && layout)
            CheckRows(*layout, legend, out);
        const bool drawn = sized && layout && problems.size() == before;
        if (drawn)
            Derive(*layout, legend, out);
        ReadStarts(root, drawn, out);
        if (drawn)
            ReadStockOverrides(out);
    }

private:
    void Problem(const std::string& record, const std::string& field, const std::string& what)
    {
        problems.push_back(file + ": " + record + ": " + field + ": " + what);
    }

    bool Parse(json& root)
    {
        std::ifstream stream(file);
        if (!stream)
        {
            Problem("map", "file", "cannot be read");
            return false;
        }
        try
        {
            root = json::parse(stream);
        }
        catch (const json::parse_error& error)
        {
            const std::string what = error.what();
            Problem("map", "json", what.substr(what.find(']') + 2));
            return false;
        }
        if (!root.is_object())
        {
            Problem("map", "json", "must be an object");
            return false;
        }
        return true;
    }

    using Test = bool (json::*)() const noexcept;

    // The member `key`; nullptr, with a problem, when it is missing or not of the wanted kind.
    const json* Member(const json& object, const std::string& record, const char* key, Test is, const char* kind)
    {
        if (!object.contains(key))
        {
            Problem(record, key, "missing");
            return nullptr;
        }
        return Typed(object, record, key, is, kind);
    }

    // As Member, but a missing member is no fault.
    const json* Optional(const json& object, const std::string& record, const char* key, Test is, const char* kind)
    {
        return object.contains(key) ? Typed(object, record, key, is, kind) : nullptr;
    }

    const json* Typed(const json& object, const std::string& record, const char* key, Test is, const char* kind)
    {
        const json& value = object[key];
        if ((value.*is)())
            return &value;
        Problem(record, key, std::string("must be ") + kind);
        return nullptr;
    }

    bool InRange(const json& value, const std::string& record, const char* key, int minimum, int maximum, int& out)
    {
        if (value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(maximum))
            return Refuse(record, key, minimum, maximum, value);
        const auto number = value.get<long long>();
        if (number < minimum || number > maximum)
            return Refuse(record, key, minimum, maximum, value);
        out = static_cast<int>(number);
        return true;
    }

    bool Refuse(const std::string& record, const char* key, int minimum, int maximum, const json& value)
    {
        Problem(record, key, "must be from " + std::to_string(minimum) + " to " + std::to_string(maximum) + ", found " + value.dump());
        return false;
    }

    bool ReadInt(const json& object, const std::string& record, const char* key, int minimum, int maximum, int& out)
    {
        const json* value = Member(object, record, key, &json::is_number_integer, "an integer");
        return value && InRange(*value, record, key, minimum, maximum, out);
    }

    bool ReadOptionalInt(const json& object, const std::string& record, const char* key, int minimum, int maximum, int& out)
    {
        const json* value = Optional(object, record, key, &json::is_number_integer, "an integer");
        return !value || InRange(*value, record, key, minimum, maximum, out);
    }

    // A pair [first, second] of numbers.
    const json* ReadPair(const json& object, const std::string& record, const char* key, Test is, const char* kind)
    {
        const json* pair = Member(object, record, key, &json::is_array, kind);
        if (!pair)
            return nullptr;
        if (pair->size() == 2 && ((*pair)[0].*is)() && ((*pair)[1].*is)())
            return pair;
        Problem(record, key, std::string("must be ") + kind);
        return nullptr;
    }

    Legend ReadLegend(const json& root)
    {
        Legend legend;
        const json* entries = Member(root, "map", "legend", &json::is_object, "an object from characters to meanings");
        if (!entries)
            return legend;
        for (const auto& [key, value] : entries->items())
        {
            const std::string record = "legend: \"" + key + "\"";
            if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])))
            {
                problems.push_back(file + ": " + record + ": key: must be one visible character");
                continue;
            }
            const std::optional<Meaning> meaning = value.is_string() ? MeaningOf(value.get<std::string>()) : std::nullopt;
            if (!meaning)
            {
                problems.push_back(file + ": " + record + ": meaning: " + value.dump() +
                                   " is none of \"ground\", \"rock\", \"tree\", \"gold mine\", \"building site\", "
                                   "\"wood site\", \"mine site\", \"start 0\" .. \"start 9\"");
                continue;
            }
            legend[key[0]] = *meaning;
        }
        return legend;
    }

    void ReadStockDefaults(const json& root)
    {
        stock = Member(root, "map", "stock", &json::is_object, "an object");
        if (!stock)
            return;
        ReadInt(*stock, "stock", "goldMine", 1, std::numeric_limits<int>::max(), goldMineValue);
        ReadInt(*stock, "stock", "tree", 1, std::numeric_limits<int>::max(), treeValue);
    }

    void CheckRows(const json& rows, const Legend& legend, const MapLayout& out)
    {
        if (static_cast<int>(rows.size()) != out.height)
            Problem("layout", "rows", std::to_string(rows.size()) + " rows, expected " + std::to_string(out.height) + " (height)");
        for (std::size_t z = 0; z < rows.size(); ++z)
            CheckRow(rows[z], "row " + std::to_string(z), legend, out.width);
    }

    void CheckRow(const json& row, const std::string& field, const Legend& legend, int width)
    {
        if (!row.is_string())
        {
            Problem("layout", field, "must be a string");
            return;
        }
        const std::string& text = row.get_ref<const std::string&>();
        if (static_cast<int>(text.size()) != width)
            Problem("layout", field, std::to_string(text.size()) + " characters, expected " + std::to_string(width) + " (width)");
        std::string reported;
        for (std::size_t x = 0; x < text.size(); ++x)
        {
            const char c = text[x];
            if (legend.contains(c) || reported.find(c) != std::string::npos)
                continue;
            reported += c;
            Problem("layout", field, "'" + std::string(1, c) + "' is not in the legend (first at x " + std::to_string(x) + ")");
        }
    }

    // Turns the checked rows into the grid, the resources and the sites; cells are visited
    // column by column, which is also the order of the resource and site lists.
    void Derive(const json& rows, const Legend& legend, MapLayout& out)
    {
        out.walkGrid.Resize(out.width, out.height);
        BoolGrid mineCells(out.width, out.height);
        std::vector<Vector2> mineSites;
        for (int x = 0; x < out.width; ++x)
            for (int z = 0; z < out.height; ++z)
            {
                const Meaning meaning = legend.at(rows[z].get_ref<const std::string&>()[x]);
                const Vector2 cell(static_cast<float>(x), static_cast<float>(z));
                switch (meaning.ground)
                {
                case Ground::Free: break;
                case Ground::Rock: out.rock.push_back(cell); break;
                case Ground::Tree: out.tree.push_back({cell, treeValue}); break;
                case Ground::GoldMine: mineCells.Set(x, z, true); break;
                case Ground::BuildingSite: out.aiBuilding.push_back(cell); break;
                case Ground::WoodSite: out.aiTree.push_back(cell); break;
                case Ground::MineSite: mineSites.push_back(cell); break;
                case Ground::Start: startCells[meaning.startId].emplace_back(x, z); break;
                }
                const bool blocked = meaning.ground == Ground::Rock || meaning.ground == Ground::Tree || meaning.ground == Ground::GoldMine;
                out.walkGrid.Set(x, z, blocked);
            }
        GroupMines(mineCells, out);
        AssignMineSites(mineSites, out);
        PlaceStarts();
    }

    // Mines are 2 x 2 squares; the first cell met column by column is a square's low corner.
    void GroupMines(BoolGrid& cells, MapLayout& out)
    {
        for (int x = 0; x < out.width; ++x)
            for (int z = 0; z < out.height; ++z)
            {
                if (!cells.Get(x, z))
                    continue;
                bool whole = true;
                ForFootprint(Vector2(x, z), mineSize, [&](int cx, int cz) {
                    whole = whole && cells.Contains(cx, cz) && cells.Get(cx, cz);
                    if (cells.Contains(cx, cz))
                        cells.Set(cx, cz, false);
                });
                if (whole)
                    out.goldMine.push_back({Vector2(x + 0.5f, z + 0.5f), goldMineValue});
                else
                    Problem("gold mine " + CellText(x, z), "layout", "must fill a 2 x 2 square");
            }
    }

    // A mine site serves the mine nearest to the main building standing on it.
    void AssignMineSites(const std::vector<Vector2>& sites, MapLayout& out)
    {
        out.goldPosition.assign(out.goldMine.size(), ListVector2{});
        for (const Vector2 site : sites)
        {
            if (out.goldMine.empty())
            {
                Problem("mine site " + PointText(site), "layout", "the map has no gold mine");
                continue;
            }
            const Vector2 placed = PlacedAt(site, largestSize);
            std::size_t nearest = 0;
            for (std::size_t m = 1; m < out.goldMine.size(); ++m)
                if (glm::distance(placed, out.goldMine[m].position) < glm::distance(placed, out.goldMine[nearest].position))
                    nearest = m;
            out.goldPosition[nearest].list.push_back(site);
        }
    }

    // A start mark covers the 4 x 4 footprint of the main building; the building stands at its middle.
    void PlaceStarts()
    {
        for (const auto& [id, cells] : startCells)
        {
            int lowX = cells.front().first, lowZ = cells.front().second, highX = lowX, highZ = lowZ;
            for (const auto& [x, z] : cells)
            {
                lowX = std::min(lowX, x);
                highX = std::max(highX, x);
                lowZ = std::min(lowZ, z);
                highZ = std::max(highZ, z);
            }
            const bool square = cells.size() == largestSize * largestSize && highX - lowX == largestSize - 1 && highZ - lowZ == largestSize - 1;
            if (square)
                startPosition[id] = Vector3(lowX + 1.5f, 0.0f, lowZ + 1.5f);
            else
                Problem("layout", "start " + std::to_string(id), "the mark must fill one 4 x 4 square, found " + std::to_string(cells.size()) + " cells");
        }
    }

    void ReadStarts(const json& root, bool drawn, MapLayout& out)
    {
        const json* entries = Member(root, "map", "start", &json::is_array, "an array of start entries");
        if (!entries)
            return;
        std::map<int, bool> marked;
        for (const auto& [id, cells] : startCells)
            marked[id] = false;
        for (std::size_t i = 0; i < entries->size(); ++i)
        {
            const std::string record = "start " + std::to_string(i);
            const json& entry = (*entries)[i];
            if (!entry.is_object())
            {
                Problem(record, "entry", "must be an object");
                continue;
            }
            ContenderInfo info;
            if (ReadInt(entry, record, "id", 0, maxStartId, info.id) && drawn)
            {
                marked[info.id] = true;
                if (startPosition.contains(info.id))
                    info.position = startPosition[info.id];
                else if (!startCells.contains(info.id))
                    Problem(record, "position", "no " + StartMark(info.id) + " mark in the layout");
            }
            ReadArmy(entry, record, "unit", true, info.unit);
            ReadArmy(entry, record, "building", false, info.building);
            out.contenderInfo.push_back(info);
        }
        for (const auto& [id, used] : marked)
            if (!used)
                Problem("layout", "start " + std::to_string(id), "the mark has no start entry with id " + std::to_string(id));
    }

    void ReadArmy(const json& entry, const std::string& record, const char* key, bool required, std::vector<ArmyInfo>& out)
    {
        const char* kind = "an array of {\"id\", \"position\"} entries";
        const json* list = required ? Member(entry, record, key, &json::is_array, kind) : Optional(entry, record, key, &json::is_array, kind);
        if (!list)
            return;
        for (std::size_t k = 0; k < list->size(); ++k)
        {
            const std::string armyRecord = record + ": " + key + " " + std::to_string(k);
            const json& item = (*list)[k];
            if (!item.is_object())
            {
                Problem(armyRecord, "entry", "must be an object");
                continue;
            }
            ArmyInfo army;
            ReadInt(item, armyRecord, "id", 0, std::numeric_limits<int>::max(), army.id);
            ReadOptionalInt(item, armyRecord, "raceId", 0, std::numeric_limits<int>::max(), army.raceId);
            if (const json* position = ReadPair(item, armyRecord, "position", &json::is_number, "[x, z] numbers"))
                army.position = Vector3((*position)[0].get<float>(), 0.0f, (*position)[1].get<float>());
            out.push_back(army);
        }
    }

    void ReadStockOverrides(MapLayout& out)
    {
        const json* overrides = stock ? Optional(*stock, "stock", "override", &json::is_array, "an array of {\"cell\", \"value\"} entries") : nullptr;
        if (!overrides)
            return;
        for (std::size_t i = 0; i < overrides->size(); ++i)
        {
            const std::string record = "stock: override " + std::to_string(i);
            const json& item = (*overrides)[i];
            if (!item.is_object())
            {
                Problem(record, "entry", "must be an object");
                continue;
            }
            int value = 0;
            const bool valued = ReadInt(item, record, "value", 1, std::numeric_limits<int>::max(), value);
            const json* cell = ReadPair(item, record, "cell", &json::is_number_integer, "[x, z] whole numbers");
            if (!cell)
                continue;
            const int x = (*cell)[0].get<int>();
            const int z = (*cell)[1].get<int>();
            MapLayout::Resource* resource = ResourceAt(out, x, z);
            if (!resource)
                Problem(record, "cell", CellText(x, z) + " holds no gold mine or tree");
            else if (valued)
                resource->value = value;
        }
    }

    static MapLayout::Resource* ResourceAt(MapLayout& out, int x, int z)
    {
        for (MapLayout::Resource& mine : out.goldMine)
        {
            bool covers = false;
            ForFootprint(mine.position, mineSize, [&](int cx, int cz) { covers = covers || (cx == x && cz == z); });
            if (covers)
                return &mine;
        }
        for (MapLayout::Resource& tree : out.tree)
            if (static_cast<int>(tree.position.x) == x && static_cast<int>(tree.position.y) == z)
                return &tree;
        return nullptr;
    }

    const std::string& file;
    std::vector<std::string>& problems;
    const json* stock = nullptr;
    int goldMineValue = 0;
    int treeValue = 0;
    std::map<int, std::vector<std::pair<int, int>>> startCells; // by start id
    std::map<int, Vector3> startPosition;                       // by start id, for well-formed marks
};

// Checks a loaded map against the rules of a fair, playable skirmish map.
class MapValidator
{
public:
    MapValidator(const MapLayout& map, const std::string& file, std::vector<std::string>& problems)
        : map(map), file(file), problems(problems)
    {
    }

    void Run()
    {
        CheckTable();
        if (map.walkGrid.Width() != map.width || map.walkGrid.Height() != map.height)
        {
            Problem("map", "walkGrid", "does not match the map's size");
            return;
        }
        occupant.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), free);
        CheckStartIds();
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            CheckMainBuilding(i);
        startOwners = owners.size();
        CheckSites("building site", map.aiBuilding);
        CheckSites("wood site", map.aiTree);
        for (const ListVector2& sites : map.goldPosition)
            CheckSites("mine site", sites.list);
        CheckWoodSites();
        CheckMineSites();
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            CheckStart(i);
        CheckConnection();
    }

private:
    static constexpr int free = -1;

    void Problem(const std::string& record, const std::string& field, const std::string& what)
    {
        problems.push_back(file + ": " + record + ": " + field + ": " + what);
    }

    static std::string StartRecord(std::size_t i) { return "start " + std::to_string(i); }
    static std::string MineRecord(const MapLayout::Resource& mine)
    {
        return "gold mine " + CellText(static_cast<int>(mine.position.x), static_cast<int>(mine.position.y));
    }

    std::size_t Offset(int x, int z) const { return static_cast<std::size_t>(x) * static_cast<std::size_t>(map.height) + static_cast<std::size_t>(z); }
    bool Blocked(int x, int z) const { return map.walkGrid.Get(x, z); }

    void CheckTable()
    {
        const int id = MapLayout::MapId(map.name);
        if (id < 0)
            return;
        const MapLayout::Entry& entry = MapLayout::maps[id];
        const std::string title(entry.name);
        if (map.width != entry.width)
            Problem("map", "width", title + " is " + std::to_string(entry.width) + " wide, found " + std::to_string(map.width));
        if (map.height != entry.height)
            Problem("map", "height", title + " is " + std::to_string(entry.height) + " high, found " + std::to_string(map.height));
        if (static_cast<int>(map.goldMine.size()) != entry.goldMines)
            Problem("map", "layout", title + " has " + std::to_string(entry.goldMines) + " gold mines, found " + std::to_string(map.goldMine.size()));
    }

    // The two sides of a skirmish start from entries 0 (the user) and 1 (the computer).
    void CheckStartIds()
    {
        std::map<int, std::size_t> first;
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
        {
            const int id = map.contenderInfo[i].id;
            if (id != 0 && id != 1)
                Problem(StartRecord(i), "id", std::to_string(id) + " must be 0 or 1");
            else if (first.contains(id))
                Problem(StartRecord(i), "id", std::to_string(id) + " is already used by " + StartRecord(first[id]));
            else
                first[id] = i;
        }
        for (const int id : {0, 1})
            if (!first.contains(id))
                Problem("start", "id", "no entry with id " + std::to_string(id));
            else
                sideEntry[id] = first[id];
    }

    void CheckMainBuilding(std::size_t i)
    {
        const ContenderInfo& info = map.contenderInfo[i];
        Claim(StartRecord(i), "position", Ground2(info.position), largestSize, "the main building of " + StartRecord(i));
    }

    // Takes the footprint for `owner` when every cell is inside, unblocked and untaken; reports
    // the first cell that is not.
    bool Claim(const std::string& record, const std::string& field, Vector2 position, int size, const std::string& owner)
    {
        std::optional<std::string> fault;
        ForFootprint(position, size, [&](int x, int z) {
            if (fault)
                return;
            if (!map.walkGrid.Contains(x, z))
                fault = "cell " + CellText(x, z) + " is outside the map";
            else if (Blocked(x, z))
                fault = "cell " + CellText(x, z) + " is blocked";
            else if (occupant[Offset(x, z)] != free)
                fault = "overlaps " + owners[static_cast<std::size_t>(occupant[Offset(x, z)])];
        });
        if (fault)
        {
            Problem(record, field, *fault);
            return false;
        }
        const int index = static_cast<int>(owners.size());
        owners.push_back(owner);
        ForFootprint(position, size, [&](int x, int z) { occupant[Offset(x, z)] = index; });
        return true;
    }

    void CheckSites(const std::string& kind, const std::vector<Vector2>& sites)
    {
        for (const Vector2 site : sites)
        {
            const std::string record = kind + " " + PointText(site);
            Claim(record, "footprint", PlacedAt(site, largestSize), largestSize, record);
        }
    }

    bool TreeWithin(Vector2 point, float reach) const
    {
        return std::any_of(map.tree.begin(), map.tree.end(), [&](const MapLayout::Resource& tree) { return glm::distance(point, tree.position) < reach; });
    }

    void CheckWoodSites()
    {
        for (const Vector2 site : map.aiTree)
            if (!TreeWithin(PlacedAt(site, woodBuildingSize), lumberReach))
                Problem("wood site " + PointText(site), "tree", "none within " + Number(lumberReach));
    }

    void CheckMineSites()
    {
        if (map.goldPosition.size() > map.goldMine.size())
            Problem("map", "goldPosition", "more site lists than gold mines");
        for (std::size_t m = 0; m < map.goldMine.size(); ++m)
        {
            const MapLayout::Resource& mine = map.goldMine[m];
            if (m >= map.goldPosition.size() || map.goldPosition[m].list.empty())
            {
                Problem(MineRecord(mine), "mine site", "none for a main building");
                continue;
            }
            for (const Vector2 site : map.goldPosition[m].list)
                if (glm::distance(PlacedAt(site, largestSize), mine.position) >= goldReach)
                    Problem("mine site " + PointText(site), "position", "not within " + Number(goldReach) + " of " + MineRecord(mine));
        }
    }

    void CheckStart(std::size_t i)
    {
        const ContenderInfo& info = map.contenderInfo[i];
        const Vector2 main = Ground2(info.position);
        const bool mineNear = std::any_of(map.goldMine.begin(), map.goldMine.end(),
                                          [&](const MapLayout::Resource& mine) { return glm::distance(main, mine.position) < goldReach; });
        if (!mineNear)
            Problem(StartRecord(i), "position", "no gold mine within " + Number(goldReach) + " of the main building");
        CheckArmy(StartRecord(i) + ": unit ", info.unit, main);
        CheckArmy(StartRecord(i) + ": building ", info.building, main);
        if (!IsSideEntry(i))
            return;
        const int sites = CountNear(map.aiBuilding, main, [](Vector2) { return true; });
        if (sites < sitesPerStart)
            Problem(StartRecord(i), "building sites", std::to_string(sites) + " near the start, needs at least " + std::to_string(sitesPerStart));
        const int woodSites = CountNear(map.aiTree, main, [&](Vector2 site) { return TreeWithin(PlacedAt(site, woodBuildingSize), lumberReach); });
        if (woodSites < woodSitesPerStart)
            Problem(StartRecord(i), "wood sites", std::to_string(woodSites) + " with trees in reach near the start, needs at least " + std::to_string(woodSitesPerStart));
    }

    bool IsSideEntry(std::size_t i) const
    {
        return std::any_of(sideEntry.begin(), sideEntry.end(), [&](const auto& side) { return side.second == i; });
    }

    // Sites closer to this start than to the other side's start: the computer takes the nearest first.
    template <class Accept>
    int CountNear(const std::vector<Vector2>& sites, Vector2 main, Accept accept) const
    {
        int count = 0;
        for (const Vector2 site : sites)
        {
            const bool nearest = std::all_of(sideEntry.begin(), sideEntry.end(), [&](const auto& side) {
                const Vector2 other = Ground2(map.contenderInfo[side.second].position);
                return other == main || glm::distance(site, main) < glm::distance(site, other);
            });
            count += nearest && accept(site) ? 1 : 0;
        }
        return count;
    }

    void CheckArmy(const std::string& recordPrefix, const std::vector<ArmyInfo>& army, Vector2 main)
    {
        for (std::size_t k = 0; k < army.size(); ++k)
        {
            const std::string record = recordPrefix + std::to_string(k);
            const Vector2 position = Ground2(army[k].position);
            if (glm::distance(position, main) > unitReach)
                Problem(record, "position", PointText(position) + " is farther than " + Number(unitReach) + " from the main building");
            Claim(record, "position", position, 1, record);
        }
    }

    // Every start, site, starting unit and mine must be reachable on foot from start 0.
    void CheckConnection()
    {
        if (!sideEntry.contains(0))
            return;
        Flood(Ground2(map.contenderInfo[sideEntry[0]].position));
        const std::string from = " from " + StartRecord(sideEntry[0]);
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            if (i != sideEntry[0] && !RingReached(Ground2(map.contenderInfo[i].position), largestSize))
                Problem(StartRecord(i), "position", "cannot be reached" + from);
        CheckReached("building site ", map.aiBuilding, from);
        CheckReached("wood site ", map.aiTree, from);
        for (const ListVector2& sites : map.goldPosition)
            CheckReached("mine site ", sites.list, from);
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            for (std::size_t k = 0; k < map.contenderInfo[i].unit.size(); ++k)
                if (!CellReached(Ground2(map.contenderInfo[i].unit[k].position)))
                    Problem(StartRecord(i) + ": unit " + std::to_string(k), "position", "cannot be reached" + from);
        for (const MapLayout::Resource& mine : map.goldMine)
            if (!RingReached(mine.position, mineSize))
                Problem(MineRecord(mine), "position", "cannot be reached" + from);
    }

    void CheckReached(const std::string& kind, const std::vector<Vector2>& sites, const std::string& from)
    {
        for (const Vector2 site : sites)
            if (!CellReached(site))
                Problem(kind + PointText(site), "position", "cannot be reached" + from);
    }

    // Walkable ground at battle start: the walk grid with the starting main buildings standing.
    bool Walkable(int x, int z) const
    {
        if (!map.walkGrid.Contains(x, z) || Blocked(x, z))
            return false;
        const int owner = occupant[Offset(x, z)];
        return owner == free || static_cast<std::size_t>(owner) >= startOwners;
    }

    void Flood(Vector2 main)
    {
        reached.Resize(map.width, map.height);
        std::vector<std::pair<int, int>> open;
        ForRing(main, largestSize, [&](int x, int z) {
            if (Walkable(x, z) && !reached.Get(x, z))
            {
                reached.Set(x, z, true);
                open.emplace_back(x, z);
            }
        });
        while (!open.empty())
        {
            const auto [x, z] = open.back();
            open.pop_back();
            for (const auto& [dx, dz] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}})
                if (Walkable(x + dx, z + dz) && !reached.Get(x + dx, z + dz))
                {
                    reached.Set(x + dx, z + dz, true);
                    open.emplace_back(x + dx, z + dz);
                }
        }
    }

    bool CellReached(Vector2 point) const
    {
        const int x = static_cast<int>(point.x);
        const int z = static_cast<int>(point.y);
        return reached.Contains(x, z) && reached.Get(x, z);
    }

    bool RingReached(Vector2 position, int size) const
    {
        bool found = false;
        ForRing(position, size, [&](int x, int z) { found = found || (reached.Contains(x, z) && reached.Get(x, z)); });
        return found;
    }

    // The cells that touch a footprint's sides.
    template <class Visit>
    static void ForRing(Vector2 position, int size, Visit visit)
    {
        const int lowX = static_cast<int>(position.x) - size / 3;
        const int lowZ = static_cast<int>(position.y) - size / 3;
        for (int k = 0; k < size; ++k)
        {
            visit(lowX + k, lowZ - 1);
            visit(lowX + k, lowZ + size);
            visit(lowX - 1, lowZ + k);
            visit(lowX + size, lowZ + k);
        }
    }

    const MapLayout& map;
    const std::string& file;
    std::vector<std::string>& problems;
    std::vector<int> occupant;           // per cell, index into `owners` of what stands there, or free
    std::vector<std::string> owners;     // what each claimed footprint is, for messages
    std::size_t startOwners = 0;         // owners below this are the starting main buildings
    std::map<int, std::size_t> sideEntry; // side id 0 or 1 -> its start entry, when unique
    BoolGrid reached;
};
} // namespace

int MapLayout::MapId(std::string_view name)
{
    const std::string wanted = Lower(name);
    for (std::size_t id = 0; id < maps.size(); ++id)
        if (Lower(maps[id].name) == wanted)
            return static_cast<int>(id);
    return -1;
}

std::string MapLayout::FileOf(const std::string& nameOrFile)
{
    const int id = MapId(nameOrFile);
    if (id < 0)
        return nameOrFile;
    return std::string(ROTSOIL_DATA_DIR) + "/maps/" + Lower(maps[id].name) + ".json";
}

bool MapLayout::Load(const std::string& file, MapLayout& out, std::vector<std::string>& problems)
{
    out = MapLayout{};
    const std::size_t before = problems.size();
    MapReader(file, problems).Read(out);
    return problems.size() == before;
}

void MapLayout::Validate(const std::string& file, std::vector<std::string>& problems) const
{
    MapValidator(*this, file, problems).Run();
}
