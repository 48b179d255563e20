/*
 * Loads a data folder into a throwaway copy of the game's content and turns the result into an
 * exit status, printing either the problems or one line of totals. Register hands the parsed
 * folder to Run.
 */
#include "app/ValidateCommand.h"

#include "app/DataFolder.h"
#include "app/GameContent.h"
#include "core/CatalogueValidator.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <vector>

int ValidateCommand::Run(const std::string& dataDir, std::ostream& out, std::ostream& err)
{
    // The very load the game makes before it starts a battle, on a fresh copy.
    GameContent content;
    std::vector<std::string> problems;
    if (!content.Load(dataDir, problems)) {
        for (const std::string& problem : problems)
            err << problem << '\n';
        return 1;
    }
    int records = 0;
    for (const Race& race : content.catalogue.race)
        records += CatalogueValidator::RecordCount(race);
    out << "Data is sound: " << content.catalogue.race.size() << " races, " << records << " records, " << content.templates.All().size()
        << " templates, " << content.maps.Layouts().size() << " maps\n";
    return 0;
}

void ValidateCommand::Register(CLI::App& app, int& status)
{
    CLI::App* command = app.add_subcommand("validate", "Checks everything the game reads from a data folder, as the game does before a battle.");
    // Shared, because the option writes into this string during parsing and the callback reads it
    // after Register has returned.
    auto dataDir = std::make_shared<std::string>(DataFolder::Path());
    command->add_option("DATA_DIR", *dataDir, "The data folder to check")->capture_default_str();
    command->callback([&status, dataDir] { status = Run(*dataDir, std::cout, std::cerr); });
}
