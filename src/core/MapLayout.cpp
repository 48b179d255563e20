#include "core/MapLayout.h"

#include "core/DataProblem.h"
#include "core/JsonFile.h"
#include "core/JsonRecordReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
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
constexpr int maxStartId = 9;        // start marks are written "start 0" to "start 9"
constexpr float goldReach = 6.0f;    // a main building binds a mine strictly closer than this
constexpr float lumberReach = 8.0f;  // a wood building binds a tree strictly closer than this
constexpr float unitReach = 8.0f;    // starting units stand this close to their main building
constexpr int sitesPerStart = 30;
constexpr int woodSitesPerStart = 3;
constexpr float siteShift = -0.5f;   // a site mirrors as the point half a cell below it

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

Vector2 GroundPoint(const Vector3& position) { return {position.x, position.z}; }

// Where a building of `size` cells stands when it is put on `site`: half a cell lower for an
// even size, so that its footprint is centred on the site's corner.
Vector2 PlacedAt(Vector2 site, int size) { return site - Vector2(0.5f) * static_cast<float>((size + 1) % 2); }

// A coordinate truncated toward zero to its cell, as the game does; values far off any map are
// held at a distance that is still outside every map, so a wild number in the data stays a fault
// and never an undefined conversion.
int Truncate(float coordinate)
{
    constexpr float far = 2.0f * MapLayout::largestSide;
    return static_cast<int>(std::clamp(coordinate, -far, far));
}

// Calls visit(x, z) for every cell the game blocks for something of `size` cells standing at
// `position`: the position truncated, offset by -(size / 3).
template <class Visit>
void ForFootprint(Vector2 position, int size, Visit visit)
{
    const int px = Truncate(position.x);
    const int pz = Truncate(position.y);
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
        if (!JsonFile::Read(file, "map", root, problems))
            return;
        JsonRecordReader map(root, file, "map", problems);
        std::string about; // the file's own note to whoever edits it
        map.Optional("about", about);
        map.Required("name", out.name);
        const bool wide = map.Required("width", out.width, 1, MapLayout::largestSide);
        const bool high = map.Required("height", out.height, 1, MapLayout::largestSide);
        const Legend legend = ReadLegend(map, root);
        std::optional<JsonRecordReader> stock = map.Object("stock", true);
        if (stock)
        {
            stock->Required("goldMine", goldMineValue, 1, MapLayout::largestStock);
            stock->Required("tree", treeValue, 1, MapLayout::largestStock);
        }
        const std::size_t before = problems.size();
        std::vector<std::string> rows;
        map.Required("layout", rows);
        if (wide && high && problems.size() == before)
            CheckRows(map, rows, legend, out);
        const bool drawn = wide && high && problems.size() == before;
        if (drawn)
            Derive(map, rows, legend, out);
        ReadStarts(map, drawn, out);
        if (stock)
        {
            if (drawn)
                ReadOverrides(*stock, out);
            stock->ReportUnknownFields();
        }
        map.ReportUnknownFields();
    }

private:
    // [x, z]; answers whether it was read.
    template <class T>
    bool ReadPair(JsonRecordReader& reader, const std::string& field, T& x, T& z)
    {
        const std::size_t before = problems.size();
        std::vector<T> pair;
        reader.Required(field, pair);
        if (problems.size() != before)
            return false;
        if (pair.size() != 2)
        {
            reader.Problem(field, "expected [x, z], got " + std::to_string(pair.size()) + " numbers");
            return false;
        }
        x = pair[0];
        z = pair[1];
        return true;
    }

    Legend ReadLegend(JsonRecordReader& map, const json& root)
    {
        Legend legend;
        if (!map.Object("legend", true))
            return legend;
        for (const auto& [key, value] : root.at("legend").items())
        {
            const std::string field = "legend." + key;
            if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])))
                map.Problem(field, "a key must be one visible character");
            else if (const std::optional<Meaning> meaning = value.is_string() ? MeaningOf(value.get<std::string>()) : std::nullopt)
                legend[key[0]] = *meaning;
            else
                map.Problem(field, value.dump() + " is none of \"ground\", \"rock\", \"tree\", \"gold mine\", \"building site\", "
                                                  "\"wood site\", \"mine site\", \"start 0\" .. \"start 9\"");
        }
        return legend;
    }

    // One line per distinct fault: the first row of the wrong length (with a count of the others)
    // and the first place of each character the legend lacks.
    void CheckRows(JsonRecordReader& map, const std::vector<std::string>& rows, const Legend& legend, const MapLayout& out)
    {
        if (static_cast<int>(rows.size()) != out.height)
            map.Problem("layout", std::to_string(rows.size()) + " rows, expected " + std::to_string(out.height) + " (height)");
        int ragged = 0;
        std::string unknown;
        for (std::size_t z = 0; z < rows.size(); ++z)
        {
            const std::string field = "layout[" + std::to_string(z) + "]";
            const std::string& row = rows[z];
            if (static_cast<int>(row.size()) != out.width && ragged++ == 0)
                map.Problem(field, std::to_string(row.size()) + " characters, expected " + std::to_string(out.width) + " (width)");
            for (std::size_t x = 0; x < row.size(); ++x)
                if (!legend.contains(row[x]) && unknown.find(row[x]) == std::string::npos)
                {
                    unknown += row[x];
                    map.Problem(field, "'" + std::string(1, row[x]) + "' is not in the legend (first at x " + std::to_string(x) + ")");
                }
        }
        if (ragged > 1)
            map.Problem("layout", std::to_string(ragged - 1) + " more rows are not " + std::to_string(out.width) + " characters long");
    }

    // Turns the checked rows into the grid, the resources and the sites; cells are visited
    // column by column, and the resource and site lists are then put in mirrored order.
    void Derive(JsonRecordReader& map, const std::vector<std::string>& rows, const Legend& legend, MapLayout& out)
    {
        out.walkGrid.Resize(out.width, out.height);
        BoolGrid mineCells(out.width, out.height);
        std::vector<Vector2> mineSites;
        for (int x = 0; x < out.width; ++x)
            for (int z = 0; z < out.height; ++z)
            {
                const Meaning meaning = legend.at(rows[z][x]);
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
        GroupMines(map, mineCells, out);
        MirroredOrder(out.aiBuilding, out, siteShift);
        MirroredOrder(out.aiTree, out, siteShift);
        MirroredOrder(mineSites, out, siteShift);
        MirroredOrder(out.tree, out, 0.0f);
        MirroredOrder(out.goldMine, out, 0.0f);
        AssignMineSites(map, mineSites, out);
        PlaceStarts(map);
    }

    // The computer takes the first of equally near sites, mines and trees. Listed column by
    // column, the side starting low would take the lowest of its ties and so would the side
    // starting high, which is not the mirror of the other's choice, and the two sides of a
    // point-symmetric map would build and gather differently. So the lists run from both ends
    // of the column order in turn (first, last, second, second to last...): each half of the
    // map lists its entries outward from its own corner. A cell (x, z) mirrors at
    // (W - 1 - x, H - 1 - z); a site, which an even-sized building stands half a cell below,
    // at (W - x, H - z), so it is ranked by that building's point.
    static Vector2 PositionOf(Vector2 entry) { return entry; }
    static Vector2 PositionOf(const MapLayout::Resource& entry) { return entry.position; }

    // `shift` moves an entry's listed point to the point that mirrors: -0.5 for sites, 0 otherwise.
    template <typename Entry>
    static void MirroredOrder(std::vector<Entry>& list, const MapLayout& out, float shift)
    {
        const float last = static_cast<float>(out.width * out.height - 1);
        const auto rank = [&](const Entry& entry) {
            const Vector2 p = PositionOf(entry) + Vector2(shift);
            const float index = p.x * static_cast<float>(out.height) + p.y;
            const float fromEnd = last - index;
            return index <= fromEnd ? 2.0f * index : 2.0f * fromEnd + 1.0f;
        };
        std::stable_sort(list.begin(), list.end(), [&](const Entry& a, const Entry& b) { return rank(a) < rank(b); });
    }

    // Mines are 2 x 2 squares; the first cell met column by column is a square's low corner.
    void GroupMines(JsonRecordReader& map, BoolGrid& cells, MapLayout& out)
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
                    map.Problem("layout", "the gold mine at " + CellText(x, z) + " must fill a 2 x 2 square");
            }
    }

    // A mine site serves the mine nearest to the main building standing on it.
    void AssignMineSites(JsonRecordReader& map, const std::vector<Vector2>& sites, MapLayout& out)
    {
        out.goldPosition.assign(out.goldMine.size(), ListVector2{});
        for (const Vector2 site : sites)
        {
            if (out.goldMine.empty())
            {
                map.Problem("layout", "the mine site at " + PointText(site) + " has no gold mine to serve");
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
    void PlaceStarts(JsonRecordReader& map)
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
                map.Problem("layout", "the " + StartMark(id) + " mark must fill one 4 x 4 square, found " + std::to_string(cells.size()) + " cells");
        }
    }

    void ReadStarts(JsonRecordReader& map, bool drawn, MapLayout& out)
    {
        std::map<int, bool> entered;
        for (const auto& [id, cells] : startCells)
            entered[id] = false;
        const std::vector<const json*> entries = map.Array("start", true);
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            std::optional<JsonRecordReader> entry = map.Element(*entries[i], "start", i);
            if (!entry)
                continue;
            ContenderInfo info;
            if (entry->Required("id", info.id, 0, maxStartId) && drawn)
            {
                entered[info.id] = true;
                if (startPosition.contains(info.id))
                    info.position = startPosition[info.id];
                else if (!startCells.contains(info.id))
                    entry->Problem("id", "no " + StartMark(info.id) + " mark in the layout");
            }
            const std::string record = "start[" + std::to_string(i) + "]";
            ReadArmy(*entry, record, "unit", true, info.unit);
            ReadArmy(*entry, record, "building", false, info.building);
            entry->ReportUnknownFields();
            out.contenderInfo.push_back(info);
        }
        for (const auto& [id, used] : entered)
            if (!used)
                map.Problem("layout", "the " + StartMark(id) + " mark has no start entry with id " + std::to_string(id));
    }

    void ReadArmy(JsonRecordReader& entry, const std::string& record, const std::string& field, bool required, std::vector<ArmyInfo>& out)
    {
        const std::vector<const json*> items = entry.Array(field, required);
        for (std::size_t k = 0; k < items.size(); ++k)
        {
            std::optional<JsonRecordReader> item = entry.Element(*items[k], field, k);
            if (!item)
                continue;
            item->SetRecord(record + "." + field + "[" + std::to_string(k) + "]");
            ArmyInfo army;
            item->Required("id", army.id, 0, std::numeric_limits<int>::max());
            if (items[k]->contains("raceId"))
                item->Required("raceId", army.raceId, 0, std::numeric_limits<int>::max());
            ReadPair(*item, "position", army.position.x, army.position.z);
            item->ReportUnknownFields();
            out.push_back(army);
        }
    }

    void ReadOverrides(JsonRecordReader& stock, MapLayout& out)
    {
        const std::vector<const json*> items = stock.Array("override", false);
        // One per resource cell at most, so a long list cannot make the lookups below slow.
        stock.Limit("override", items.size(), out.goldMine.size() * mineSize * mineSize + out.tree.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            std::optional<JsonRecordReader> item = stock.Element(*items[i], "override", i);
            if (!item)
                continue;
            item->SetRecord("stock.override[" + std::to_string(i) + "]");
            int value = 0;
            const bool valued = item->Required("value", value, 1, MapLayout::largestStock);
            int x = 0;
            int z = 0;
            if (ReadPair(*item, "cell", x, z))
            {
                MapLayout::Resource* resource = ResourceAt(out, x, z);
                if (!resource)
                    item->Problem("cell", CellText(x, z) + " holds no gold mine or tree");
                else if (valued)
                    resource->value = value;
            }
            item->ReportUnknownFields();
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
            if (Truncate(tree.position.x) == x && Truncate(tree.position.y) == z)
                return &tree;
        return nullptr;
    }

    const std::string& file;
    std::vector<std::string>& problems;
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
        occupant.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), unclaimed);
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
    static constexpr int unclaimed = -1;

    void Problem(const std::string& record, const std::string& field, const std::string& what)
    {
        problems.push_back(DataProblem::Line(file, record, field, what));
    }

    static std::string StartRecord(std::size_t i) { return "start[" + std::to_string(i) + "]"; }
    static std::string MineRecord(const MapLayout::Resource& mine)
    {
        return "gold mine " + CellText(Truncate(mine.position.x), Truncate(mine.position.y));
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
                Problem("map", "start", "no entry with id " + std::to_string(id));
            else
                sideEntry[id] = first[id];
    }

    void CheckMainBuilding(std::size_t i)
    {
        const ContenderInfo& info = map.contenderInfo[i];
        Claim(StartRecord(i), "position", GroundPoint(info.position), largestSize, "the main building of " + StartRecord(i));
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
            else if (occupant[Offset(x, z)] != unclaimed)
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
        const Vector2 main = GroundPoint(info.position);
        const bool mineNear = std::any_of(map.goldMine.begin(), map.goldMine.end(),
                                          [&](const MapLayout::Resource& mine) { return glm::distance(main, mine.position) < goldReach; });
        if (!mineNear)
            Problem(StartRecord(i), "position", "no gold mine within " + Number(goldReach) + " of the main building");
        CheckArmy(StartRecord(i) + ".unit", info.unit, main);
        CheckArmy(StartRecord(i) + ".building", info.building, main);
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
                const Vector2 other = GroundPoint(map.contenderInfo[side.second].position);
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
            const std::string record = recordPrefix + "[" + std::to_string(k) + "]";
            const Vector2 position = GroundPoint(army[k].position);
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
        Flood(GroundPoint(map.contenderInfo[sideEntry[0]].position));
        const std::string from = " from " + StartRecord(sideEntry[0]);
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            if (i != sideEntry[0] && !RingReached(GroundPoint(map.contenderInfo[i].position), largestSize))
                Problem(StartRecord(i), "position", "cannot be reached" + from);
        CheckReached("building site ", map.aiBuilding, from);
        CheckReached("wood site ", map.aiTree, from);
        for (const ListVector2& sites : map.goldPosition)
            CheckReached("mine site ", sites.list, from);
        for (std::size_t i = 0; i < map.contenderInfo.size(); ++i)
            for (std::size_t k = 0; k < map.contenderInfo[i].unit.size(); ++k)
                if (!CellReached(GroundPoint(map.contenderInfo[i].unit[k].position)))
                    Problem(StartRecord(i) + ".unit[" + std::to_string(k) + "]", "position", "cannot be reached" + from);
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
        return owner == unclaimed || static_cast<std::size_t>(owner) >= startOwners;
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
        const int x = Truncate(point.x);
        const int z = Truncate(point.y);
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
        const int lowX = Truncate(position.x) - size / 3;
        const int lowZ = Truncate(position.y) - size / 3;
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
    std::vector<int> occupant;           // per cell, index into `owners` of what stands there, or unclaimed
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

std::string MapLayout::FileOf(const std::string& nameOrFile, const std::string& dataDir)
{
    const int id = MapId(nameOrFile);
    if (id < 0)
        return nameOrFile;
    return dataDir + "/maps/" + Lower(maps[id].name) + ".json";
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
