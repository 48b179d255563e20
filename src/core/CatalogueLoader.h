#pragma once

#include "core/Race.h"

class General;

#include <string>
#include <vector>

// Reads the race catalogue from data files. Problems are collected as lines
// "file: record: field: message"; nothing escapes as an exception.
class CatalogueLoader
{
public:
    CatalogueLoader() = delete;

    // DATA_DIR/races/catalogue.json names the race files in race-index order; `files` gets the
    // path of each race read. False when any problem was found.
    static bool Load(const std::string& dataDir, std::vector<Race>& races, std::vector<std::string>& files, std::vector<std::string>& problems);
    // One race file.
    static bool LoadRace(const std::string& file, Race& race, std::vector<std::string>& problems);

    // DATA_DIR/general.json: the corpse pile type, the hero-level command, the rotten soil tile
    // and the layer masks, which name their layers as DATA_DIR/physics.json does.
    static bool LoadGeneral(const std::string& dataDir, General& general, std::vector<std::string>& problems);
    static std::string GeneralFile(const std::string& dataDir);

    inline static const std::string catalogueFile = "races/catalogue.json";
    inline static const std::string generalFile = "general.json";
    inline static const std::string physicsFile = "physics.json";
};
