#include "units/GridFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
std::string Written(const std::string& name, const std::string& text)
{
    const std::string file = ::testing::TempDir() + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(GridFileTest, RowsAreZAndShortLinesAreFreeToTheRight)
{
    BoolGrid grid;
    std::string error;
    ASSERT_TRUE(GridFile::Load(Written("grid_rows.txt", "#.T\n.\n..#.\n"), grid, error)) << error;
    EXPECT_EQ(grid.Width(), 4);
    EXPECT_EQ(grid.Height(), 3);
    const char* expected[] = {"#...", "....", "..#."}; // only '#' blocks
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grid.Get(x, z), expected[z][x] == '#') << x << ", " << z;
}

TEST(GridFileTest, WindowsLineEndsAndAMissingLastNewline)
{
    BoolGrid grid;
    std::string error;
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
    const std::string empty = Written("grid_empty.txt", "\n\n");
    EXPECT_FALSE(GridFile::Load(empty, grid, error));
    EXPECT_EQ(error, empty + ": the grid has no cells");
}
}
