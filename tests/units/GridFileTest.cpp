/*
 * Writes small text grids to the test folder, loads them with GridFile::Load and checks either the
 * cells of the BoolGrid or the error text. Load answers with true or false; on a refusal the
 * message starts with the file's path, then a colon and the reason.
 */
#include "units/GridFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
std::string Written(const std::string& name, const std::string& text)
{
    const std::string file = ::testing::TempDir() + name;
    // Binary mode keeps \r\n and \n as given on platforms that translate line ends. The temporary
    // stream closes at the end of this statement, so the text is written out before Load opens the
    // file.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(GridFileTest, RowsAreZAndOnlyHashesBlock)
{
    BoolGrid grid;
    std::string error;
    ASSERT_TRUE(GridFile::Load(Written("grid_rows.txt", "#.T \n....\n..#.\n"), grid, error)) << error;
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    const char* expected[] = {"#...", "....", "..#."};
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grid.Get(x, z), expected[z][x] == '#') << x << ", " << z;
}

// Each refusal names the file and what is wrong, and none of them takes the memory of the
// grid the file pretends to be.
TEST(GridFileTest, RaggedHugeAndBinaryGridsAreRefused)
{
    // The first line alone is too wide, yet the expected message is about the 200000 bytes, so the
    // size is judged before the lines.
    const std::string longRow(100000, '.');
    const struct
    {
        const char* name;
        // The zero byte case passes its length of 5, as a plain literal would stop at that byte.
        std::string text;
        std::string error;
    } cases[] = {
        {"grid_ragged.txt", "#.T\n.\n..#\n", "line 2: 1 cells, but the first line has 3"},
        {"grid_binary.txt", "..\n.\t\n", "line 2: byte 9 at column 2 is not a visible character or a space"},
        {"grid_nul.txt", std::string("..\n.\0", 5), "line 2: byte 0 at column 2 is not a visible character or a space"},
        {"grid_wide.txt", std::string(300, '.') + "\n", "line 1: 300 cells, more than the largest map's 256"},
        {"grid_high.txt", [] { std::string text; for (int z = 0; z < 300; ++z) text += "..\n"; return text; }(), "300 lines, more than the largest map's 256"},
        {"grid_huge.txt", longRow + std::string(100000, '\n'), "200000 bytes, more than a grid of the largest map (256 x 256) takes"},
    };
    for (const auto& c : cases) {
        BoolGrid grid;
        std::string error;
        const std::string file = Written(c.name, c.text);
        EXPECT_FALSE(GridFile::Load(file, grid, error)) << c.name;
        EXPECT_EQ(error, file + ": " + c.error) << c.name;
    }
}

TEST(GridFileTest, WindowsLineEndsAndAMissingLastNewline)
{
    BoolGrid grid;
    std::string error;
    // A width of 3 shows that \r is not taken for a cell, and a height of 3 that the unended last
    // line counts.
    ASSERT_TRUE(GridFile::Load(Written("grid_crlf.txt", "..#\r\n#..\r\n..."), grid, error)) << error;
    EXPECT_EQ(grid.Width(), 3);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_TRUE(grid.Get(2, 0));
    EXPECT_TRUE(grid.Get(0, 1));
    EXPECT_FALSE(grid.Get(2, 2));
}

TEST(GridFileTest, UnreadableOrEmptyFilesAreRefused)
{
    BoolGrid grid;
    std::string error;
    const std::string missing = ::testing::TempDir() + "grid_missing.txt";
    EXPECT_FALSE(GridFile::Load(missing, grid, error));
    EXPECT_EQ(error, missing + ": cannot be read");
    EXPECT_FALSE(GridFile::Load(::testing::TempDir(), grid, error)) << "a folder";
    // Two line ends make rows without a single cell, which is refused too.
    const std::string empty = Written("grid_empty.txt", "\n\n");
    EXPECT_FALSE(GridFile::Load(empty, grid, error));
    EXPECT_EQ(error, empty + ": the grid has no cells");
}
}
