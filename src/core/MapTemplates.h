#pragma once

#include "core/MapLayout.h"
#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class GameObject; }

// The map templates: for each map an object tree outside every scene, built from the map's
// layout and the templates of its pieces, ready to be copied into the battle.
//
// A map template holds a Map and a MapInitializer filled from the layout, and four groups of
// children: "GoldMines" and "Trees" (each with its resource component), "Rocks", and "Soil",
// whose SoilLayer lays the quarter tiles when the map is copied into the scene. References
// inside the tree are template paths, so a copy refers to its own pieces.
class MapTemplates
{
public:
    // The pieces, each a template file named after it in the pieces folder.
    inline static const std::string goldMinePiece = "GoldMine";
    inline static const std::string treePiece = "Tree";
    inline static const std::string rockPiece = "Rock";
    inline static const std::string soilPiece = "Soil";
    inline static const std::string stumpPiece = "TreeStump";
    inline static const std::string fallingTreePiece = "TreeFalling";
    inline static const std::string piecesFolder = "prefabs/map"; // within the data folder

    MapTemplates();

    // Reads the pieces from DATA_DIR/prefabs/map, then reads, checks and builds the template of
    // every map the game offers, in map-number order. One line "file: record: field: what is
    // wrong" per problem.
    bool LoadAll(const std::string& dataDir, std::vector<std::string>& problems);
    bool LoadPieces(const std::string& folder, std::vector<std::string>& problems);
    // Builds the template of one map, named after it; answers it, or null when the pieces or
    // the layout do not make a playable map.
    engine::GameObject* Build(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems);

    engine::GameObject* Find(const std::string& name) const { return library.Find(name); }
    // By map number, after LoadAll; null for a map that did not build.
    const std::vector<engine::GameObject*>& Maps() const { return maps; }

private:
    engine::GameObject* LoadMap(const std::string& file, std::string_view offeredName, std::vector<std::string>& problems);
    nlohmann::json Piece(const std::string& name, const std::string& objectName, Vector3 position) const;
    // The group of a map's gold mines or trees; `paths` gets each one's path in the map.
    nlohmann::json Resources(const std::string& piece, const std::string& group, const std::vector<MapLayout::Resource>& resources,
                             nlohmann::json& paths) const;
    nlohmann::json Rocks(const MapLayout& layout) const;
    bool CheckStarts(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems) const;
    static void FillData(engine::GameObject& made, const MapLayout& layout);

    engine::TemplateLibrary library;          // the map templates and the pieces
    std::map<std::string, nlohmann::json> pieces; // each piece's file, copied into the maps
    std::vector<engine::GameObject*> maps;
};
