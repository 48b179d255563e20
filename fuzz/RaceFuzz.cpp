// A race file: read, and when it reads cleanly, checked as the game checks a catalogue.
#include "FuzzFile.h"

#include "core/CatalogueLoader.h"
#include "core/CatalogueValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzFile::Write("race.json", data, size);
    Race race;
    std::vector<std::string> problems;
    if (CatalogueLoader::LoadRace(file, race, problems))
        CatalogueValidator::Validate(race, file, problems);
    return 0;
}
