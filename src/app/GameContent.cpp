/*
 * Loads the data folder into one shared object and gathers the problems of all parts instead of
 * stopping at the first. Load reads settings, materials and layers, then templates, catalogue,
 * maps and sounds; parts that refer to each other are compared only when both sides were read. The
 * two private checks hold the races against those the game offers, and the maps' start entries
 * against the races. Success is judged by whether the problem list grew.
 */
#include "app/GameContent.h"

#include "app/BattleOptions.h"
#include "app/GameClasses.h"
#include "app/SceneTemplates.h"
#include "core/CatalogueLoader.h"
#include "core/DataProblem.h"
#include "core/GameConfig.h"
#include "core/MapLayout.h"
#include "engine/MaterialLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace
{
// Compares without regard to case, so "Undead" equals "undead".
bool SameName(const std::string& a, const std::string& b)
{
    // The form with both ends makes names of different length unequal instead of reading past the
    // shorter one. The unsigned parameters matter because tolower is undefined for negative char
    // values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Path(const std::string& folder, const std::string& name) { return (std::filesystem::path(folder) / name).string(); }

// Checks that each start entry names a record of every race that may start there.
void CheckArmy(const std::vector<ArmyInfo>& army, const std::vector<Race>& races, bool units, const std::string& file, const std::string& record,
               std::vector<std::string>& problems)
{
    // `k` goes into the message as the place in the list: the third unit of the first start reads
    // "start[0].unit[2]".
    for (std::size_t k = 0; k < army.size(); ++k) {
        const ArmyInfo& entry = army[k];
        const std::string where = record + "." + (units ? "unit" : "building") + "[" + std::to_string(k) + "]";
        // The cast turns a negative number into a huge one, so one comparison catches both ends of
        // the range. sideRace is let through first, as it stands for whichever race the side
        // plays.
        if (entry.raceId != ArmyInfo::sideRace && static_cast<std::size_t>(entry.raceId) >= races.size()) {
            problems.push_back(DataProblem::Line(file, where, "raceId", std::to_string(entry.raceId) + " names no race of the catalogue"));
            continue;
        }
        // An entry with a fixed race is checked against that race alone, one with sideRace against
        // each of them. With races of 6 and 5 units, id 5 under sideRace passes the first and is
        // reported for the second, whose last id is 4.
        for (std::size_t r = 0; r < races.size(); ++r) {
            if (entry.raceId != ArmyInfo::sideRace && static_cast<std::size_t>(entry.raceId) != r)
                continue;
            const std::size_t count = units ? races[r].unit.size() : races[r].building.size();
            if (static_cast<std::size_t>(entry.id) >= count)
                problems.push_back(DataProblem::Line(file, where, "id", std::to_string(entry.id) + " names no " + (units ? "unit" : "building") + " of " +
                                                                         races[r].Name + " (" + std::to_string(count) + ")"));
        }
    }
}
}

GameContent& GameContent::Shared()
{
    // Built at the first call and kept until the program ends, so pointers to it stay valid.
    static GameContent content;
    return content;
}

bool GameContent::Load(const std::string& folder, std::vector<std::string>& problems)
{
    // Only a successful load is remembered; after a failure the same folder is read again.
    if (loaded && folder == dataDir)
        return true;
    // Set before anything is read, because the checks below build their file names from it.
    dataDir = folder;
    GameClasses::Register();
    // The caller's list may already hold lines. With 2 there before and 3 after, this load failed;
    // with 2 after, it succeeded.
    const std::size_t before = problems.size();
    GameConfig::Shared().Load(Path(folder, "config.json"), problems);
    engine::MaterialLibrary::LoadFile(Path(folder, "materials.json"), problems);
    layers.LoadFile(Path(folder, CatalogueLoader::physicsFile), problems);
    const std::size_t beforeTemplates = problems.size();
    templates.LoadFolder(Path(folder, "prefabs"), problems);
    templates.LoadFolder(Path(folder, "scenes"), problems);
    const bool templatesLoaded = problems.size() == beforeTemplates;
    // The catalogue names templates that must exist, so it is matched against loaded ones only.
    std::vector<std::string> raceFiles;
    // With broken templates the records are still read, so that their own mistakes are reported in
    // the same run. `raceFiles` is only an output that this call requires.
    const bool catalogued = templatesLoaded ? catalogue.Load(folder, templates, problems) : catalogue.LoadRecords(folder, raceFiles, problems);
    if (catalogued)
        CheckOfferedRaces(problems);
    if (templatesLoaded)
        SceneTemplates::Check(templates, Path(folder, "scenes"), problems);
    // LoadAll stands first in the condition so that the maps are read and reported on even when
    // the catalogue failed. The start entries need both.
    if (maps.LoadAll(folder, problems) && catalogued)
        CheckStartEntries(problems);
    sounds.Load(Path(folder, SoundFile::fileName), problems);
    loaded = problems.size() == before;
    return loaded;
}

// The command line and the menu offer the races by name and place; the catalogue must list
// the same races at the same places.
void GameContent::CheckOfferedRaces(std::vector<std::string>& problems) const
{
    const std::string file = Path(dataDir, CatalogueLoader::catalogueFile);
    const auto& offered = BattleOptions::raceNames;
    if (catalogue.race.size() != offered.size()) {
        problems.push_back(DataProblem::Line(file, "catalogue", "races",
                                             std::to_string(catalogue.race.size()) + " races, but the game offers " + std::to_string(offered.size()) + " (" +
                                                 offered[0] + ", " + offered[1] + ")"));
        // The loop below indexes both lists with one counter, so it may run only when they are
        // equally long.
        return;
    }
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (!SameName(catalogue.race[i].Name, offered[i]))
            problems.push_back(DataProblem::Line(file, catalogue.race[i].Name, "Name", "race " + std::to_string(i) + " must be " + offered[i]));
}

void GameContent::CheckStartEntries(std::vector<std::string>& problems) const
{
    // Bounded by both lists, because the layout comes from one and the file name from the other at
    // the same index.
    for (std::size_t m = 0; m < maps.Layouts().size() && m < MapLayout::maps.size(); ++m) {
        const MapLayout* layout = maps.Layouts()[m].get();
        if (!layout)
            continue;
        const std::string file = MapLayout::FileOf(std::string(MapLayout::maps[m].name), dataDir);
        for (std::size_t i = 0; i < layout->contenderInfo.size(); ++i) {
            const std::string record = "start[" + std::to_string(i) + "]";
            CheckArmy(layout->contenderInfo[i].unit, catalogue.race, true, file, record, problems);
            CheckArmy(layout->contenderInfo[i].building, catalogue.race, false, file, record, problems);
        }
    }
}
