/*
 * Turns command-line text into one path search and its printed result. Register attaches
 * validators that vet the points and the footprint while parsing; its callback then calls Run,
 * which loads the grid, checks that the positions lie on it, searches and prints. Waypoints and
 * "no path" go to standard output, mistakes to standard error. The exit status tells a path (0),
 * no path (1) and a usage or loading error (2) apart.
 */
#include "app/PathCommand.h"

#include "app/DataFolder.h"
#include "core/Main.h"
#include "core/MapLayout.h"
#include "units/Grid.h"
#include "units/GridFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
constexpr int found = 0;
constexpr int notFound = 1;
constexpr int usageError = 2;
constexpr float maxGridSize = static_cast<float>(MapLayout::largestSide); // a footprint no larger than the largest map

// Strips spaces only, not tabs; text of nothing but spaces becomes empty. For " 12 " the first
// kept index is 1 and the last is 2, so two characters remain.
std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}

void PathCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("path", "Runs one path search on a walk grid and prints the waypoints, one \"x z\" per line, "
                                                   "or \"no path\" with exit status 1.");
    // The parser writes into these options after Register has returned, so they live on the heap
    // and the callback's copy of the pointer keeps them alive.
    auto options = std::make_shared<Options>();
    // A validator answers with an empty string to accept and with the message to show otherwise.
    const CLI::Validator point(
        [](std::string& text) {
            float values[2];
            return ParseNumbers(text, 2, values) ? std::string() : "expected X,Z (two numbers), got '" + text + "'";
        },
        "X,Z");
    const CLI::Validator building(
        [](std::string& text) {
            float values[3];
            // Parsing is tested first, because the footprint is only set once it succeeded. A size
            // of 2.5 differs from its floor of 2 and is refused.
            if (!ParseNumbers(text, 3, values) || values[2] < 1.0f || values[2] > maxGridSize || values[2] != std::floor(values[2]))
                return "expected X,Z,GRIDSIZE (two numbers and a whole footprint size from 1 to " + std::to_string(static_cast<int>(maxGridSize)) +
                       "), got '" + text + "'";
            return std::string();
        },
        "X,Z,GRIDSIZE");

    CLI::Option* map = command->add_option("--map", options->map, "Map name (Wasteland, Forest) or map file")->type_name("NAME|FILE");
    CLI::Option* grid = command->add_option("--grid", options->grid, "Walk grid as text: line k is row z = k, '#' blocked")->type_name("FILE");
    // Rejects both options together; Run catches the case where neither is given.
    map->excludes(grid);
    command->add_option("--from", options->from, "Start position")->required()->check(point);
    command->add_option("--to", options->to, "Goal position")->required()->check(point);
    CLI::Option* enemyBuilding =
        command->add_option("--enemy-building", options->enemyBuilding, "Approach an enemy building standing at X,Z with that footprint")
            ->check(building);
    CLI::Option* enemyUnit = command->add_flag("--enemy-unit", options->enemyUnit, "Approach an enemy unit: the goal may be blocked");
    enemyBuilding->excludes(enemyUnit);
    // The status is captured by reference, so the caller's variable must still exist when the
    // command line is parsed.
    command->callback([options, &status] { status = Run(*options); });
}

int PathCommand::Run(const Options& options)
{
    // The two are equal when both are empty or both are filled, so exactly one source passes.
    if (options.map.empty() == options.grid.empty()) {
        std::cerr << "rotsoil path: give the walk grid with either --map NAME|FILE or --grid FILE\n";
        return usageError;
    }
    BoolGrid walkGrid;
    if (!LoadWalkGrid(options, walkGrid))
        return usageError;

    float from[2];
    float to[2];
    // The result needs no check here, since the validators accepted the same text with the same
    // parser.
    ParseNumbers(options.from, 2, from);
    ParseNumbers(options.to, 2, to);
    if (!InsideGrid("--from", from, walkGrid) || !InsideGrid("--to", to, walkGrid))
        return usageError;
    PathEnemy enemy = options.enemyUnit ? PathEnemy::Unit() : PathEnemy::None();
    if (!options.enemyBuilding.empty()) {
        // The third value was validated as whole and in range, so the cast to int below loses
        // nothing. InsideGrid looks at the first two alone.
        float building[3];
        ParseNumbers(options.enemyBuilding, 3, building);
        if (!InsideGrid("--enemy-building", building, walkGrid))
            return usageError;
        enemy = PathEnemy::Building(Vector3(building[0], 0.0f, building[1]), static_cast<int>(building[2]));
    }

    Grid pathGrid;
    // The grid must be handed over before the search, which leaves its waypoints in the path
    // member.
    pathGrid.Beginning(walkGrid);
    if (!pathGrid.PathFind(Vector3(from[0], 0.0f, from[1]), Vector3(to[0], 0.0f, to[1]), enemy)) {
        std::cout << "no path\n";
        return notFound;
    }
    // A waypoint is two-dimensional: its y holds the map's z.
    for (const Vector2 waypoint : pathGrid.path)
        std::cout << static_cast<int>(waypoint.x) << ' ' << static_cast<int>(waypoint.y) << '\n';
    return found;
}

bool PathCommand::LoadWalkGrid(const Options& options, BoolGrid& walkGrid)
{
    if (!options.grid.empty()) {
        std::string error;
        if (GridFile::Load(options.grid, walkGrid, error))
            return true;
        std::cerr << "rotsoil path: " << error << '\n';
        return false;
    }
    MapLayout layout;
    std::vector<std::string> problems;
    // Every problem found is printed, not just the first, so a map file can be mended in one go.
    if (!MapLayout::Load(MapLayout::FileOf(options.map, DataFolder::Path()), layout, problems)) {
        for (const std::string& problem : problems)
            std::cerr << "rotsoil path: " << problem << '\n';
        return false;
    }
    walkGrid = std::move(layout.walkGrid);
    return true;
}

// A point stands for the cell it rounds to, as in the search; one outside the grid is a
// mistake in the command, not a place without a path.
bool PathCommand::InsideGrid(const char* option, const float* point, const BoolGrid& walkGrid)
{
    // On a grid 8 wide, x = 7.4 rounds to cell 7 and is inside, while 7.6 rounds to 8 and is not.
    // The comparison stays in floating point, so huge values need no conversion to int.
    const Vector3 cell = Main::Vector3Round(Vector3(point[0], 0.0f, point[1]));
    const bool inside = cell.x >= 0.0f && cell.x < static_cast<float>(walkGrid.Width()) && cell.z >= 0.0f && cell.z < static_cast<float>(walkGrid.Height());
    if (!inside)
        std::cerr << "rotsoil path: " << option << " " << point[0] << "," << point[1] << " is outside the " << walkGrid.Width() << " x "
                  << walkGrid.Height() << " grid\n";
    return inside;
}

// On failure some of the values may already be written, so callers use them only after true.
bool PathCommand::ParseNumbers(const std::string& text, int count, float* values)
{
    std::string_view rest = text;
    for (int k = 0; k < count; ++k) {
        // The last field takes all remaining text. With a count of 2, "1,2,3" leaves "2,3" as the
        // last field, which fails below because the number ends at the comma.
        const std::size_t comma = k + 1 < count ? rest.find(',') : rest.size();
        if (comma == std::string_view::npos)
            return false;
        // Trimmed because from_chars does not skip leading spaces.
        const std::string field = Trimmed(rest.substr(0, comma));
        const auto [end, failure] = std::from_chars(field.data(), field.data() + field.size(), values[k]);
        // The end must be reached, so "3x" fails; the finite test is needed because from_chars
        // also reads "inf" and "nan".
        if (failure != std::errc() || end != field.data() + field.size() || field.empty() || !std::isfinite(values[k]))
            return false;
        // After the last field there is no comma to skip, and removing more than is left would be
        // undefined.
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return true;
}
