#pragma once

#include "core/MapTemplates.h"
#include "engine/LayerCollisionMatrix.h"
#include "engine/TemplateLibrary.h"

#include <string>
#include <vector>

// Everything the game reads from its data folder, loaded once per run: identifiers, colours,
// the physics layers, the templates of entities and scenes, and the map templates. The race
// catalogue itself is read by each battle's General, which binds its own copy.
class GameContent
{
public:
    static GameContent& Shared();

    // Loads DATA_DIR; later calls with the same folder answer at once. One line
    // "file: record: field: what is wrong" per problem; false when there was any.
    bool Load(const std::string& dataDir, std::vector<std::string>& problems);
    // The template of that name or null: how the window's HUD icons find their models.
    const engine::GameObject* Template(const std::string& name) const { return templates.Find(name); }

    std::string dataDir;
    engine::LayerCollisionMatrix layers;
    engine::TemplateLibrary templates; // data/prefabs, then data/scenes
    MapTemplates maps;

private:
    bool loaded = false;
};
