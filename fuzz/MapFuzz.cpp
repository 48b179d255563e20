// A map file: read, and when it reads cleanly, checked against the rules of a playable map.
#include "FuzzFile.h"

#include "core/MapLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzFile::Write("map.json", data, size);
    MapLayout layout;
    std::vector<std::string> problems;
    if (MapLayout::Load(file, layout, problems))
        layout.Validate(file, problems);
    return 0;
}
