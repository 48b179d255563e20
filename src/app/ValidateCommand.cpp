#include "app/ValidateCommand.h"

#include "app/DataFolder.h"
#include "app/GameClasses.h"
#include "core/CatalogueLoader.h"
#include "core/CatalogueValidator.h"
#include "core/DataProblem.h"
#include "core/General.h"
#include "core/MapLayout.h"
#include "engine/TemplateLibrary.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
namespace fs = std::filesystem;

int CheckRaces(const std::string& dataDir, std::vector<std::string>& problems, int& records)
{
    std::vector<Race> races;
    std::vector<std::string> files;
    // Rules are checked on a cleanly read catalogue only: a field that failed to read would
    // show up again as a broken rule.
    if (CatalogueLoader::Load(dataDir, races, files, problems))
        CatalogueValidator::Validate(races, files, problems);
    for (const Race& race : races)
        records += CatalogueValidator::RecordCount(race);
    return static_cast<int>(races.size());
}

// The templates load, and the catalogue binds to them: every template name of the races and
// the general records names a loaded template that carries what the binding reads.
int CheckTemplates(const std::string& dataDir, std::vector<std::string>& problems)
{
    GameClasses::Register();
    engine::TemplateLibrary templates;
    templates.LoadFolder((fs::path(dataDir) / "prefabs").string(), problems);
    General general;
    general.Load(dataDir, templates, problems);
    return static_cast<int>(templates.All().size());
}

std::string Lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::vector<fs::path> MapFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".json")
            files.push_back(entry->path());
    std::sort(files.begin(), files.end());
    return files;
}

int CheckMaps(const std::string& dataDir, std::vector<std::string>& problems)
{
    const fs::path folder = fs::path(dataDir) / "maps";
    for (const MapLayout::Entry& entry : MapLayout::maps) {
        const fs::path file = folder / (Lower(entry.name) + ".json");
        if (!fs::exists(file))
            problems.push_back(DataProblem::Line(file.string(), "map", "file", "missing, but the game offers the map \"" + std::string(entry.name) + "\""));
    }
    const std::vector<fs::path> files = MapFiles(folder);
    for (const fs::path& file : files) {
        MapLayout layout;
        if (MapLayout::Load(file.string(), layout, problems))
            layout.Validate(file.string(), problems);
    }
    return static_cast<int>(files.size());
}
}

int ValidateCommand::Run(const std::string& dataDir, std::ostream& out)
{
    std::vector<std::string> problems;
    int records = 0;
    const int races = CheckRaces(dataDir, problems, records);
    // Templates are checked against a sound catalogue only: the catalogue says which must exist.
    const int templates = problems.empty() ? CheckTemplates(dataDir, problems) : 0;
    const int maps = CheckMaps(dataDir, problems);
    for (const std::string& problem : problems)
        out << problem << '\n';
    if (!problems.empty())
        return 1;
    out << "Data is sound: " << races << " races, " << records << " records, " << templates << " templates, " << maps << " maps\n";
    return 0;
}

void ValidateCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("validate", "Checks the races, templates and maps in a data folder.");
    auto dataDir = std::make_shared<std::string>(DataFolder::Path());
    command->add_option("DATA_DIR", *dataDir, "The data folder to check")->capture_default_str();
    command->callback([&status, dataDir] { status = Run(*dataDir, std::cout); });
}
