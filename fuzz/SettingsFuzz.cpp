// A stored settings file: read, then saved over once, as the menu's first change does.
#include "FuzzFile.h"

#include "engine/Settings.h"

#include <filesystem>
#include <iostream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder = FuzzFile::Folder();
    std::filesystem::remove(folder / (std::string(engine::Settings::fileName) + engine::Settings::badSuffix));
    FuzzFile::Write(engine::Settings::fileName, data, size);
    // A corrupt file is warned about through std::cerr; thousands of runs a second would drown
    // the fuzzer's own report, which goes to the same descriptor by another way.
    static const bool quiet = (std::cerr.rdbuf(nullptr), true);
    (void)quiet;
    engine::Settings settings(folder);
    settings.SetInt("option0", settings.GetInt("option0", 0) + 1);
    return 0;
}
