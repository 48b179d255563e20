// A grid file of `rotsoil path`: read, and when it reads, searched from corner to corner.
#include "FuzzFile.h"

#include "units/Grid.h"
#include "units/GridFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzFile::Write("grid.txt", data, size);
    BoolGrid walkGrid;
    std::string error;
    if (!GridFile::Load(file, walkGrid, error))
        return 0;
    Grid grid;
    grid.Beginning(walkGrid);
    const Vector3 far(static_cast<float>(walkGrid.Width() - 1), 0.0f, static_cast<float>(walkGrid.Height() - 1));
    grid.PathFind(Vector3(0.0f), far, PathEnemy::None());
    return 0;
}
