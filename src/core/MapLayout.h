#pragma once

#include "core/BoolGrid.h"
#include "core/ContenderInfo.h"
#include "core/ListVector2.h"
#include "engine/Vectors.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A map as its data file draws it: the walk grid, the resources, the side starts and the sites
// where the computer opponent may build. The battle's map is copied from it; the command line
// and the data check read it directly.
class MapLayout
{
public:
    // A gold mine or a tree. A mine blocks the 2 x 2 cells from its position truncated (its
    // position is the middle of that square); a tree blocks its own cell.
    class Resource
    {
    public:
        Vector2 position{0.0f}; // ground point (x, z)
        int value = 0;          // stock in units
    };

    // A map the game offers; its index is `Info.mapId`.
    class Entry
    {
    public:
        std::string_view name;
        int width;
        int height;
        int goldMines;
    };
    static constexpr std::array<Entry, 2> maps{{{"Wasteland", 50, 50, 6}, {"Forest", 64, 64, 8}}};
    // The largest side of any walk grid, map or path tool: four times the largest map leaves
    // room for new maps, while a grid of it still costs the search and the fog little.
    static constexpr int largestSide = 256;
    // The most a gold mine or a tree may hold: far above a match's needs, and small enough
    // that sums of stocks stay whole numbers.
    static constexpr int largestStock = 1000000;

    // Index in `maps` of the map with this name, in any letter case; -1 when there is none.
    static int MapId(std::string_view name);
    // The data file of a map name ("forest" -> DATA_DIR/maps/forest.json); anything else
    // is already a path.
    static std::string FileOf(const std::string& nameOrFile, const std::string& dataDir);
    // Reads a map file. Every fault becomes one line "file: record: field: what is wrong" in
    // `problems`; answers false when there was any.
    static bool Load(const std::string& file, MapLayout& out, std::vector<std::string>& problems);

    // Checks the rules a playable map keeps (sizes, starts, sites and their reach, connection);
    // one line per broken rule.
    void Validate(const std::string& file, std::vector<std::string>& problems) const;

    std::string name;
    int width = 0;
    int height = 0;
    BoolGrid walkGrid;                       // [x, z]; true under rocks, trees and gold mines
    std::vector<Resource> goldMine;          // from both ends of the column order in turn
    std::vector<Resource> tree;              // from both ends of the column order in turn
    std::vector<Vector2> rock;               // blocked scenery cells, column by column
    std::vector<ContenderInfo> contenderInfo; // in file order
    // A site is a ground point. A building of even size stands half a cell below it in x and z,
    // so a building of any size covers no more than the 4 x 4 cells from site - 2 to site + 1.
    std::vector<Vector2> aiBuilding;         // sites for ordinary buildings
    std::vector<Vector2> aiTree;             // sites for wood buildings
    std::vector<ListVector2> goldPosition;   // per gold mine, the sites for a main building there
};
