#pragma once

#include "core/General.h"
#include "core/MapTemplates.h"
#include "core/SoundFile.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/TemplateLibrary.h"

#include <string>
#include <vector>

// Everything the game reads from its data folder, loaded and checked in one place before any
// battle starts: identifiers, colours, the physics layers, the templates of entities and
// scenes, the race catalogue with the general records, the maps and the sounds. `rotsoil
// validate` runs the same load, so the check and the game never disagree.
class GameContent
{
public:
    static GameContent& Shared();

    // Loads DATA_DIR; later calls with the same folder answer at once. One line
    // "file: record: field: what is wrong" per problem; false when there was any, and then
    // nothing of the folder may be played.
    bool Load(const std::string& dataDir, std::vector<std::string>& problems);
    // The template of that name or null: how the window's HUD icons find their models.
    const engine::GameObject* Template(const std::string& name) const { return templates.Find(name); }

    std::string dataDir;
    engine::LayerCollisionMatrix layers;
    engine::TemplateLibrary templates; // data/prefabs, then data/scenes
    General catalogue;                 // read and checked, never bound: each battle binds a copy
    MapTemplates maps;
    SoundFile sounds;

private:
    void CheckOfferedRaces(std::vector<std::string>& problems) const;
    void CheckStartEntries(std::vector<std::string>& problems) const;

    bool loaded = false;
};
