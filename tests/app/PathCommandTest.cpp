/*
 * Runs the built program's path command in a shell and compares its standard output and exit
 * status with tables of cases. RunPath does the running and Fixture names the grid files. The
 * statuses are the contract under test: 0 for a path, 1 for "no path" and 2 for a command that
 * cannot be carried out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{
// One search on a grid drawn in a text file.
struct CommandResult
{
    std::string output;
    // The exit status, or -1 if the program could not be started or did not exit normally.
    int status;
};

CommandResult RunPath(const std::string& arguments)
{
    // Error text is dropped, so the output holds only what the command prints as its result. The
    // shell splits the arguments at spaces.
    const std::string command = std::string(ROTSOIL_BINARY) + " path " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    CommandResult result{"", -1};
    if (pipe == nullptr)
        return result;
    char buffer[256];
    // Reads up to 255 characters at a time; a longer line comes in pieces and is joined again
    // here.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        result.output += buffer;
    // Waits for the program to end and returns a wait status, from which the exit code must be
    // unpacked.
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Fixture(const std::string& name)
{
    return std::string(ROTSOIL_TEST_SUPPORT_DIR) + "/grids/" + name;
}

TEST(PathCommandTest, PrintsWaypointsOrNoPath)
{
    const std::string wall = "--grid " + Fixture("wall.txt");
    struct Case
    {
        std::string arguments;
        std::string output;
        int status;
    };
    // Coordinates are rounded to cells: 1.4,0.6 becomes 1 1, while the goal 6.5,2.5 becomes 6 2,
    // both halves going to the even number. The start is not printed unless it is also the goal.
    // An enemy unit already on the start cell gives success with no waypoints.
    const Case cases[] = {
        {wall + " --from 1,1 --to 7,2", "3 8\n5 8\n7 2\n", 0},
        {wall + " --from=1.4,0.6 --to=6.5,2.5", "3 8\n5 8\n6 2\n", 0},
        {wall + " --from 1,1 --to 1,1", "1 1\n", 0},
        {wall + " --from 1,1 --to 4,3", "no path\n", 1},
        {wall + " --from 1,1 --to 4,3 --enemy-unit", "4 3\n", 0}, // an enemy at a wall's edge is reached
        {wall + " --from 4,3 --to 4,3 --enemy-unit", "", 0},
        {"--grid " + Fixture("walled.txt") + " --from 0,0 --to 2,2", "no path\n", 1},
        {"--grid " + Fixture("walled.txt") + " --from 0,0 --to 2,2 --enemy-building 2,2,3", "1 1\n", 0},
    };
    for (const Case& c : cases) {
        const CommandResult result = RunPath(c.arguments);
        EXPECT_EQ(result.output, c.output) << c.arguments;
        EXPECT_EQ(result.status, c.status) << c.arguments;
    }
}

TEST(PathCommandTest, BadUsageExitsWithTwo)
{
    const std::string wall = "--grid " + Fixture("wall.txt");
    // Covers a missing or doubled map source, malformed points, bad building sizes, two kinds of
    // enemy at once, unreadable files and places off the grid. The goal 3,-0.6 is off the grid
    // because -0.6 rounds to -1.
    const std::string cases[] = {
        "--from 1,1 --to 7,2",
        wall + " --map wasteland --from 1,1 --to 7,2",
        wall + " --from 1 --to 7,2",
        wall + " --from 1,1,1 --to 7,2",
        wall + " --from 1,x --to 7,2",
        wall + " --from 1,1",
        wall + " --from 1,1 --to 7,2 --enemy-building 7,2",
        wall + " --from 1,1 --to 7,2 --enemy-building 7,2,0",
        wall + " --from 1,1 --to 7,2 --enemy-building 7,2,1e9",
        wall + " --from 1,1 --to 7,2 --enemy-building 7,2,2.5",
        wall + " --from 1,1 --to 7,2 --enemy-building 7,2,3 --enemy-unit",
        "--grid " + Fixture("missing.txt") + " --from 1,1 --to 7,2",
        "--map " + Fixture("missing.json") + " --from 1,1 --to 7,2",
        // A start, goal or enemy building outside the grid is a mistake in the command, not a
        // place without a path.
        wall + " --from 1,1 --to 10,3",
        wall + " --from 1,1 --to 3,-0.6",
        wall + " --from -1,1 --to 7,2",
        wall + " --from 1,1 --to 1e30,2",
        wall + " --from 1,1 --to 7,2 --enemy-building 1e30,2,3",
    };
    for (const std::string& arguments : cases) {
        const CommandResult result = RunPath(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.output.find("no path"), std::string::npos) << arguments;
    }
}

TEST(PathCommandTest, ReadsTheGameMapsByNameOrFile)
{
    // Standing still is one waypoint on a free cell and no path on a blocked one; either way the
    // map was read.
    const std::string forest = std::string(ROTSOIL_DATA_DIR) + "/maps/forest.json";
    for (const std::string& map : {std::string("WASTELAND"), std::string("wasteland"), forest}) {
        // The start rounds to 3 3, the same cell as the goal, so the expected output needs no
        // knowledge of the map.
        const CommandResult result = RunPath("--map " + map + " --from 3.4,3.4 --to 3,3");
        EXPECT_NE(result.status, 2) << map;
        if (result.status == 0) {
            EXPECT_EQ(result.output, "3 3\n") << map;
        }
    }
}
}
