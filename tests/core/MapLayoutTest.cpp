/*
 * Reads map files into MapLayout and checks the two stages that judge them: Load, which turns JSON
 * and the character layout into records and reports format mistakes, and Validate, which holds a
 * loaded map to the rules of play. Both put their findings into a list of text lines that begin
 * with the file, then name the record and the field. Sound maps must leave the list empty. For the
 * rest, tables of small edits are applied, each to a fresh copy, and the list must contain the
 * lines that edit is bound to cause.
 */
#include "core/MapLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace
{
using nlohmann::json;
using testing::Contains;
using testing::StartsWith;

const std::string mapsDir = ROTSOIL_TEST_SUPPORT_DIR "/maps/";
const std::string tinyFile = mapsDir + "tiny.json";

// The default stream format drops trailing zeros, so 5.0 becomes "5" and 5.5 stays "5.5".
// std::to_string would give "5.000000" and no longer match the messages.
std::string Text(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Point(Vector2 point) { return "(" + Text(point.x) + ", " + Text(point.y) + ")"; }

json ReadJson(const std::string& file)
{
    std::ifstream stream(file);
    return json::parse(stream);
}

// The case name becomes part of the file name, so names in a table must be unique and usable in a
// path. The caller removes the file.
std::string WriteTemp(const json& value, const std::string& name)
{
    const std::string file = (std::filesystem::temp_directory_path() / ("rotsoil-map-" + name + ".json")).string();
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before its name is returned.
    std::ofstream(file) << value.dump(2);
    return file;
}

// Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value. After a
// failed load the caller therefore still receives a map, possibly an incomplete one.
MapLayout LoadClean(const std::string& file)
{
    MapLayout map;
    std::vector<std::string> problems;
    EXPECT_TRUE(MapLayout::Load(file, map, problems));
    EXPECT_THAT(problems, testing::IsEmpty());
    return map;
}

// Marks for trees, rocks and gold mines block walking. Marks for sites and starts leave their
// cells open.
bool BlockedMark(char c) { return c == 'T' || c == '#' || c == 'G'; }

TEST(MapLayoutTest, ShippedMapsLoadAndValidateCleanly)
{
    for (std::size_t id = 0; id < MapLayout::maps.size(); ++id)
    {
        const MapLayout::Entry& entry = MapLayout::maps[id];
        SCOPED_TRACE(std::string(entry.name));
        const std::string file = MapLayout::FileOf(std::string(entry.name), ROTSOIL_DATA_DIR);
        const MapLayout map = LoadClean(file);
        std::vector<std::string> problems;
        // Loading without a problem is not enough for a shipped map, since rules such as reachable
        // starts are checked only by Validate.
        map.Validate(file, problems);
        EXPECT_THAT(problems, testing::IsEmpty());

        EXPECT_EQ(map.name, entry.name);
        EXPECT_EQ(map.width, entry.width);
        EXPECT_EQ(map.height, entry.height);
        EXPECT_EQ(static_cast<int>(map.goldMine.size()), entry.goldMines);
        // The two lists run in parallel: entry i of goldPosition holds the main building sites
        // that serve mine i.
        EXPECT_EQ(map.goldPosition.size(), map.goldMine.size());
        // The sides are looked at below only if there are exactly two, one for the user and one
        // for the computer.
        ASSERT_EQ(map.contenderInfo.size(), 2u);
        for (const ContenderInfo& info : map.contenderInfo)
        {
            // Stops before the indexes below could reach past a shorter list. Every shipped start
            // has two units of type 0 and one of type 1.
            ASSERT_EQ(info.unit.size(), 3u);
            EXPECT_EQ(info.unit[0].id, 0);
            EXPECT_EQ(info.unit[1].id, 0);
            EXPECT_EQ(info.unit[2].id, 1);
            // This value marks an entry without a race of its own, which takes the race of its
            // side.
            EXPECT_EQ(info.unit[0].raceId, ArmyInfo::sideRace);
        }
    }
}

TEST(MapLayoutTest, ShippedWalkGridsBlockExactlyRocksTreesAndMines)
{
    for (const MapLayout::Entry& entry : MapLayout::maps)
    {
        SCOPED_TRACE(std::string(entry.name));
        const MapLayout map = LoadClean(MapLayout::FileOf(std::string(entry.name), ROTSOIL_DATA_DIR));
        std::size_t blocked = 0;
        for (int x = 0; x < map.width; ++x)
            for (int z = 0; z < map.height; ++z)
                blocked += map.walkGrid.Get(x, z) ? 1 : 0;
        // Rocks and trees take one cell each and a mine takes four. The equality also fails if two
        // of them share a cell, or if anything else is blocked.
        EXPECT_EQ(blocked, map.rock.size() + map.tree.size() + 4 * map.goldMine.size());
        // A mine's position is the centre of its 2 x 2 square, such as (5.5, 1.5). The cast cuts
        // this to the lower corner (5, 1), and the four offsets then visit cells 5 to 6 by 1 to 2.
        for (const MapLayout::Resource& mine : map.goldMine)
            for (const auto& [dx, dz] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
                EXPECT_TRUE(map.walkGrid.Get(static_cast<int>(mine.position.x) + dx, static_cast<int>(mine.position.y) + dz));
    }
}

TEST(MapLayoutTest, NamesMapToDataFilesInAnyCase)
{
    EXPECT_EQ(MapLayout::FileOf("wasteland", ROTSOIL_DATA_DIR), ROTSOIL_DATA_DIR "/maps/wasteland.json");
    EXPECT_EQ(MapLayout::FileOf("FoReSt", ROTSOIL_DATA_DIR), ROTSOIL_DATA_DIR "/maps/forest.json");
    // A text that is not the name of a known map is taken as a path and returned unchanged.
    EXPECT_EQ(MapLayout::FileOf("some/where/forest.json", ROTSOIL_DATA_DIR), "some/where/forest.json");
    EXPECT_EQ(MapLayout::MapId("WASTELAND"), 0);
    EXPECT_EQ(MapLayout::MapId("Forest"), 1);
    // An unknown name gives -1, which must not be used as an index into maps.
    EXPECT_EQ(MapLayout::MapId("Swamp"), -1);
}

// The fixture is 12 wide and 8 high, so a grid filled row by row instead of column by column
// disagrees with the layout (or reads outside it).
TEST(MapLayoutTest, TinyMapReadsEveryRecordFromTheLayout)
{
    const MapLayout map = LoadClean(tinyFile);
    // The text is stored by rows, so a cell is read as rows[z][x], while the walk grid is asked
    // with x first.
    const std::vector<std::string> rows = ReadJson(tinyFile)["layout"];
    ASSERT_EQ(map.walkGrid.Width(), 12);
    ASSERT_EQ(map.walkGrid.Height(), 8);
    for (int x = 0; x < map.width; ++x)
        for (int z = 0; z < map.height; ++z)
            EXPECT_EQ(map.walkGrid.Get(x, z), BlockedMark(rows[z][x])) << "cell " << x << ", " << z;

    ASSERT_EQ(map.goldMine.size(), 1u);
    // The mine covers columns 5 and 6 and rows 1 and 2, and the record keeps their centre.
    EXPECT_EQ(map.goldMine[0].position, Vector2(5.5f, 1.5f));
    EXPECT_EQ(map.goldMine[0].value, 450); // overridden through a cell that is not the mine's corner
    ASSERT_EQ(map.tree.size(), 4u);
    // Listed from both ends of the column order in turn: first, last, second, second to last.
    EXPECT_EQ(map.tree[0].position, Vector2(0.0f, 0.0f));
    EXPECT_EQ(map.tree[1].position, Vector2(11.0f, 7.0f));
    EXPECT_EQ(map.tree[2].position, Vector2(1.0f, 0.0f));
    EXPECT_EQ(map.tree[3].position, Vector2(10.0f, 7.0f));
    // One tree holds 10 and another 12, so the stock belongs to the single tree and not to the
    // map.
    EXPECT_EQ(map.tree[3].value, 10);
    EXPECT_EQ(map.tree[1].value, 12);
    EXPECT_EQ(map.rock, std::vector<Vector2>{Vector2(6.0f, 6.0f)});
    EXPECT_EQ(map.aiBuilding, std::vector<Vector2>{Vector2(5.0f, 5.0f)});
    EXPECT_EQ(map.aiTree, std::vector<Vector2>{Vector2(2.0f, 2.0f)});
    ASSERT_EQ(map.goldPosition.size(), 1u);
    // The site is stored under the mine it serves, not among the ordinary building sites.
    EXPECT_EQ(map.goldPosition[0].list, std::vector<Vector2>{Vector2(8.0f, 5.0f)});

    ASSERT_EQ(map.contenderInfo.size(), 2u);
    const ContenderInfo& user = map.contenderInfo[0];
    EXPECT_EQ(user.id, 0);
    // The start is the centre of its 4 x 4 mark: columns 0 to 3 give 1.5 and rows 4 to 7 give 5.5.
    // The layout's second axis becomes z, and the height is 0.
    EXPECT_EQ(user.position, Vector3(1.5f, 0.0f, 5.5f));
    ASSERT_EQ(user.unit.size(), 3u);
    EXPECT_EQ(user.unit[2].id, 1);
    EXPECT_EQ(user.unit[2].position, Vector3(4.5f, 0.0f, 6.5f));
    EXPECT_TRUE(user.building.empty());
    const ContenderInfo& computer = map.contenderInfo[1];
    EXPECT_EQ(computer.id, 1);
    EXPECT_EQ(computer.position, Vector3(9.5f, 0.0f, 1.5f));
    ASSERT_EQ(computer.building.size(), 1u);
    EXPECT_EQ(computer.building[0].id, 2);
    // This building names its race itself, unlike the unit checked below it.
    EXPECT_EQ(computer.building[0].raceId, 1);
    EXPECT_EQ(computer.unit[0].raceId, ArmyInfo::sideRace);
}

TEST(MapLayoutTest, UnreadableFilesGiveOneClearLine)
{
    MapLayout map;
    std::vector<std::string> problems;
    EXPECT_FALSE(MapLayout::Load(mapsDir + "nowhere.json", map, problems));
    EXPECT_EQ(problems, std::vector<std::string>{mapsDir + "nowhere.json: map: file: cannot be read"});

    // Cleared so that the count of one further down belongs to the second load alone.
    problems.clear();
    const std::string broken = mapsDir + "broken-syntax.json";
    EXPECT_FALSE(MapLayout::Load(broken, map, problems));
    ASSERT_EQ(problems.size(), 1u);
    // Only the beginning is compared, up to the line where the syntax breaks, because the rest of
    // the message is not fixed by this test.
    EXPECT_THAT(problems[0], StartsWith(broken + ": map: json: broken at line 5"));
}

// One wrong input: patch edits the parsed JSON in place, and name serves both as the trace text
// and as the name of the temporary file.
class Broken
{
public:
    const char* name;
    std::function<void(json&)> patch;
    std::string line; // the message after "file: "
};

// Replaces a whole row. The text must have 12 characters unless the wrong length is what the case
// is about, otherwise the ragged row is reported as well.
void SetRow(json& map, int z, const char* row) { map["layout"][z] = row; }

TEST(MapLayoutTest, BrokenInputsNameTheRecordAndField)
{
    // Two counts need explaining. With width 13 all eight rows are wrong: one is reported by
    // itself and the other 7 are summed up in one line. In "start-shape" the last row has three
    // marks in place of four, so 15 of the 16 cells remain.
    const std::vector<Broken> cases{
        {"unknown-field", [](json& map) { map["colour"] = "grey"; }, "map: colour: unknown field"},
        {"unit-field-typo", [](json& map) { map["start"][0]["unit"][0]["raceid"] = 1; }, "start[0].unit[0]: raceid: unknown field"},
        {"not-object", [](json& map) { map = json::array(); }, "map: json: expected an object at the top of the file"},
        {"no-name", [](json& map) { map.erase("name"); }, "map: name: missing"},
        {"width-text", [](json& map) { map["width"] = "12"; }, "map: width: expected a whole number, got \"12\""},
        {"height-zero", [](json& map) { map["height"] = 0; }, "map: height: must be from 1 to 256, found 0"},
        {"no-stock", [](json& map) { map.erase("stock"); }, "map: stock: missing"},
        {"tree-stock", [](json& map) { map["stock"]["tree"] = -3; }, "map: stock.tree: must be from 1 to 1000000, found -3"},
        {"legend-meaning", [](json& map) { map["legend"]["~"] = "lava"; }, "map: legend.~: \"lava\" is none of"},
        {"legend-key", [](json& map) { map["legend"]["ab"] = "rock"; }, "map: legend.ab: a key must be one visible character"},
        {"unknown-character", [](json& map) { SetRow(map, 3, "....X...1111"); }, "map: layout[3]: 'X' is not in the legend (first at x 4)"},
        {"ragged-row", [](json& map) { SetRow(map, 2, "..w..GG.111"); }, "map: layout[2]: 11 characters, expected 12 (width)"},
        {"wrong-width", [](json& map) { map["width"] = 13; }, "map: layout: 7 more rows are not 13 characters long"},
        {"missing-row", [](json& map) { map["layout"].erase(7); }, "map: layout: 7 rows, expected 8 (height)"},
        {"row-number", [](json& map) { map["layout"][1] = 5; }, "map: layout[1]: expected a text, got 5"},
        {"mine-shape", [](json& map) { SetRow(map, 2, "..w..G..1111"); }, "map: layout: the gold mine at (5, 1) must fill a 2 x 2 square"},
        {"start-shape", [](json& map) { SetRow(map, 7, "000.......TT"); }, "map: layout: the \"start 0\" mark must fill one 4 x 4 square, found 15 cells"},
        {"start-unmarked",
         [](json& map) {
             // Blanks columns 8 to 11 of the top four rows, which is the whole 4 x 4 mark of start
             // 1, and leaves the rest of each row as it was. The pointer from c_str stays valid
             // until SetRow has stored the text.
             for (int z = 0; z < 4; ++z)
                 SetRow(map, z, std::string(map["layout"][z]).replace(8, 4, "....").c_str());
         },
         "start[1]: id: no \"start 1\" mark in the layout"},
        {"mark-without-entry", [](json& map) { map["start"].erase(1); }, "map: layout: the \"start 1\" mark has no start entry with id 1"},
        {"entry-not-object", [](json& map) { map["start"][1] = 3; }, "map: start[1]: expected an object, got 3"},
        {"no-units", [](json& map) { map["start"][0].erase("unit"); }, "start[0]: unit: missing"},
        {"unit-position", [](json& map) { map["start"][0]["unit"][1]["position"] = {4}; }, "start[0].unit[1]: position: expected [x, z], got 1 numbers"},
        {"unit-id", [](json& map) { map["start"][0]["unit"][2].erase("id"); }, "start[0].unit[2]: id: missing"},
        {"building-race", [](json& map) { map["start"][1]["building"][0]["raceId"] = "Undead"; }, "start[1].building[0]: raceId: expected a whole number, got \"Undead\""},
        {"override-cell", [](json& map) { map["stock"]["override"][0]["cell"] = {3, 3}; }, "stock.override[0]: cell: (3, 3) holds no gold mine or tree"},
        {"mine-site-alone",
         [](json& map) {
             // Both rows of the mine are redrawn without it. The site at (8, 5) stays and has
             // nothing left to serve.
             SetRow(map, 1, "........1111");
             SetRow(map, 2, "..w.....1111");
         },
         "map: layout: the mine site at (8, 5) has no gold mine to serve"},
    };
    const json tiny = ReadJson(tinyFile);
    for (const Broken& broken : cases)
    {
        SCOPED_TRACE(broken.name);
        // Each case edits its own copy, so one mistake does not carry over into the next.
        json map = tiny;
        broken.patch(map);
        const std::string file = WriteTemp(map, broken.name);
        MapLayout layout;
        std::vector<std::string> problems;
        EXPECT_FALSE(MapLayout::Load(file, layout, problems));
        // One mistake may cause further lines, so the list only has to contain the expected one.
        // The prefix match leaves the end of longer messages open, such as the list of allowed
        // legend meanings.
        EXPECT_THAT(problems, Contains(StartsWith(file + ": " + broken.line)));
        // The checks above do not end the test when they fail, so the file is removed in that case
        // too.
        std::filesystem::remove(file);
    }
}

// One broken rule. The edit itself answers the expected lines, because their coordinates depend on
// the loaded map and sometimes on its state after the edit.
class ValidateCase
{
public:
    const char* name;
    std::function<std::vector<std::string>(MapLayout&)> breakMap; // answers the lines it must cause
};

float Distance(Vector2 a, Vector2 b) { return glm::distance(a, b); }
// Drops the height; the world's z becomes the y of the ground point.
Vector2 Ground(const Vector3& position) { return {position.x, position.z}; }

// Drops the sites near start 0 beyond the first 29.
std::vector<std::string> KeepTwentyNineSites(MapLayout& map)
{
    const Vector2 user = Ground(map.contenderInfo[0].position);
    const Vector2 computer = Ground(map.contenderInfo[1].position);
    std::vector<Vector2> kept;
    int near = 0;
    for (const Vector2 site : map.aiBuilding)
    {
        // A site counts for the user's start if it is strictly nearer to it than to the
        // computer's; a tie does not count.
        const bool isNear = Distance(site, user) < Distance(site, computer);
        if (!isNear || near < 29)
            kept.push_back(site);
        // Counts dropped sites as well, so from the thirtieth near site on none is kept, while
        // sites near the computer all stay. That leaves 29, one fewer than Validate asks for.
        near += isNear ? 1 : 0;
    }
    map.aiBuilding = kept;
    return {"start[0]: building sites: 29 near the start, needs at least 30"};
}

TEST(MapLayoutTest, ValidateReportsEachBrokenRule)
{
    const std::string file = MapLayout::FileOf("wasteland", ROTSOIL_DATA_DIR);
    // Loaded once and only copied afterwards, so the edits below never touch it.
    const MapLayout wasteland = LoadClean(file);
    const std::vector<ValidateCase> cases{
        {"blocked site",
         [](MapLayout& map) {
             // A site's footprint reaches one cell below its position on both axes, so for a site
             // at (5, 5) the blocked cell would be (4, 4).
             const Vector2 site = map.aiBuilding[0];
             map.walkGrid.Set(static_cast<int>(site.x) - 1, static_cast<int>(site.y) - 1, true);
             return std::vector<std::string>{"building site " + Point(site) + ": footprint: cell " + Point(site - Vector2(1.0f)) + " is blocked"};
         }},
        {"site on a site",
         [](MapLayout& map) {
             // The same position is now both a building site and a wood site, and the message is
             // worded from the wood site's view.
             map.aiTree.push_back(map.aiBuilding[3]);
             const std::string site = Point(map.aiBuilding[3]);
             return std::vector<std::string>{"wood site " + site + ": footprint: overlaps building site " + site};
         }},
        {"site on the main building",
         [](MapLayout& map) {
             // A start is centred between cells, for example at 9.5, while sites lie on whole
             // numbers. Adding 0.5 gives such a whole position in the middle of the main building.
             const Vector2 site = Ground(map.contenderInfo[1].position) + Vector2(0.5f);
             map.aiBuilding.push_back(site);
             return std::vector<std::string>{"building site " + Point(site) + ": footprint: overlaps the main building of start[1]"};
         }},
        {"missing start",
         [](MapLayout& map) {
             map.contenderInfo.pop_back();
             return std::vector<std::string>{"map: start: no entry with id 1"};
         }},
        {"twice the same start",
         [](MapLayout& map) {
             // One edit breaks two rules: id 0 appears twice, and id 1 is no longer there.
             map.contenderInfo[1].id = 0;
             return std::vector<std::string>{"start[1]: id: 0 is already used by start[0]", "map: start: no entry with id 1"};
         }},
        {"start id out of range",
         [](MapLayout& map) {
             map.contenderInfo[1].id = 4;
             return std::vector<std::string>{"start[1]: id: 4 must be 0 or 1"};
         }},
        {"too few sites", KeepTwentyNineSites},
        {"no trees",
         [](MapLayout& map) {
             // Every wood site loses its trees, so the single site is reported and also the count
             // near a start, which no longer includes sites without trees in reach.
             map.tree.clear();
             return std::vector<std::string>{"wood site " + Point(map.aiTree[0]) + ": tree: none within 8",
                                             "start[1]: wood sites: 0 with trees in reach near the start, needs at least 3"};
         }},
        {"start mine gone",
         [](MapLayout& map) {
             const Vector2 user = Ground(map.contenderInfo[0].position);
             const auto nearest = std::min_element(map.goldMine.begin(), map.goldMine.end(), [&](const auto& a, const auto& b) {
                 return Distance(a.position, user) < Distance(b.position, user);
             });
             // The sites go first because the index comes from nearest, an iterator that the next
             // erase makes invalid. Removing the same index from both lists keeps them parallel,
             // so no other mine ends up with the wrong sites.
             map.goldPosition.erase(map.goldPosition.begin() + (nearest - map.goldMine.begin()));
             map.goldMine.erase(nearest);
             return std::vector<std::string>{"start[0]: position: no gold mine within 6 of the main building",
                                             "map: layout: Wasteland has 6 gold mines, found 5"};
         }},
        {"mine without a site",
         [](MapLayout& map) {
             map.goldPosition[2].list.clear();
             // Messages name a mine by its lower corner cell, while the record holds the centre,
             // so 0.5 is taken off: (5.5, 1.5) becomes (5, 1).
             const Vector2 mine = map.goldMine[2].position - Vector2(0.5f);
             return std::vector<std::string>{"gold mine " + Point(mine) + ": mine site: none for a main building"};
         }},
        {"mine site out of reach",
         [](MapLayout& map) {
             // The two sites change places instead of one being moved, so neither list changes its
             // length. The expected line is built after the exchange and therefore names the
             // former building site.
             const Vector2 site = map.goldPosition[0].list[0];
             map.goldPosition[0].list[0] = map.aiBuilding[0];
             map.aiBuilding[0] = site;
             const Vector2 mine = map.goldMine[0].position - Vector2(0.5f);
             return std::vector<std::string>{"mine site " + Point(map.goldPosition[0].list[0]) + ": position: not within 6 of gold mine " + Point(mine)};
         }},
        {"unit on a tree",
         [](MapLayout& map) {
             // Standing on a tree breaks three rules at once. The second line holds only because
             // the first tree of this map is more than 8 away from start 0.
             const Vector2 tree = map.tree[0].position;
             map.contenderInfo[0].unit[1].position = Vector3(tree.x, 0.0f, tree.y);
             return std::vector<std::string>{"start[0].unit[1]: position: cell " + Point(tree) + " is blocked",
                                             "start[0].unit[1]: position: " + Point(tree) + " is farther than 8 from the main building",
                                             "start[0].unit[1]: position: cannot be reached from start[0]"};
         }},
        {"unit far off the map",
         [](MapLayout& map) {
             // The message shows 512, not 1000000000, so a far coordinate is limited before it is
             // reported as a cell. The 3 on the other axis is unaffected.
             map.contenderInfo[0].unit[0].position = Vector3(1.0e9f, 0.0f, 3.0f);
             return std::vector<std::string>{"start[0].unit[0]: position: cell (512, 3) is outside the map"};
         }},
        {"units on one cell",
         [](MapLayout& map) {
             map.contenderInfo[1].unit[2].position = map.contenderInfo[1].unit[0].position;
             return std::vector<std::string>{"start[1].unit[2]: position: overlaps start[1].unit[0]"};
         }},
        {"wall between the starts",
         [](MapLayout& map) {
             // Blocks column 24 over the full height, so no gap remains at either edge. The case
             // depends on the two starts lying on different sides of this column.
             for (int z = 0; z < map.height; ++z)
                 map.walkGrid.Set(24, z, true);
             return std::vector<std::string>{"start[1]: position: cannot be reached from start[0]"};
         }},
    };
    for (const ValidateCase& broken : cases)
    {
        SCOPED_TRACE(broken.name);
        MapLayout map = wasteland;
        // The edit has to run before Validate, and its answer is compared line by line as whole
        // text, unlike the prefixes used for Load.
        const std::vector<std::string> lines = broken.breakMap(map);
        std::vector<std::string> problems;
        map.Validate(file, problems);
        for (const std::string& line : lines)
            EXPECT_THAT(problems, Contains(file + ": " + line));
    }
}

TEST(MapLayoutTest, ValidateHoldsKnownMapsToTheirSizes)
{
    MapLayout map = LoadClean(tinyFile);
    // Only the name is changed. Validate looks up the expected sizes by it, in any case of
    // letters, and so measures the 12 by 8 fixture with its single mine against Forest's numbers.
    map.name = "forest";
    std::vector<std::string> problems;
    map.Validate(tinyFile, problems);
    EXPECT_THAT(problems, Contains(tinyFile + ": map: width: Forest is 64 wide, found 12"));
    EXPECT_THAT(problems, Contains(tinyFile + ": map: height: Forest is 64 high, found 8"));
    EXPECT_THAT(problems, Contains(tinyFile + ": map: layout: Forest has 8 gold mines, found 1"));
}
} // namespace
