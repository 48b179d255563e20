#pragma once

#include "core/MapLayout.h"
#include "engine/TemplateLibrary.h"
#include "engine/Vectors.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine { class GameObject; }

// The map templates: for each map an object tree outside every scene, built from the map's
// layout and the templates of its pieces, ready to be copied into the battle.
//
// A map template holds a Map and a MapInitializer filled from the layout, and four groups of
// children: "GoldMines" and "Trees" (each with its resource component), "Rocks", and "Soil",
// whose SoilLayer lays the quarter tiles when the map is copied into the scene. The Map's
// references point inside the tree, so a copy refers to its own pieces.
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

    // Reads the pieces from DATA_DIR/prefabs/map, then reads and checks the layout of every
    // map the game offers, in map-number order; a map's template is built when it is first
    // played. One line "file: record: field: what is wrong" per problem.
    bool LoadAll(const std::string& dataDir, std::vector<std::string>& problems);
    bool LoadPieces(const std::string& folder, std::vector<std::string>& problems);
    // Builds the template of one map, named after it, straight from the layout and the
    // pieces; answers it, or null when the pieces or the layout do not make a playable map.
    engine::GameObject* Build(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems);

    engine::GameObject* Find(const std::string& name) const;
    // By map number, after LoadAll: the layouts that passed every check (null where one did not).
    const std::vector<std::unique_ptr<MapLayout>>& Layouts() const { return layouts; }
    // The template of a map by number, built on the first call; null for a map that did not
    // pass its checks.
    engine::GameObject* Played(int mapId);

private:
    std::unique_ptr<MapLayout> LoadMap(const std::string& file, std::string_view offeredName, std::vector<std::string>& problems);
    bool CheckBuildable(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems) const;
    bool CheckStarts(const MapLayout& layout, const std::string& file, std::vector<std::string>& problems) const;
    // A copy of a piece, named and put down inside `group`.
    engine::GameObject& Place(const std::string& piece, std::size_t index, Vector2 point, engine::GameObject& group) const;
    template <class R>
    void Resources(const std::string& piece, const std::vector<MapLayout::Resource>& resources, engine::GameObject& group,
                   std::vector<engine::Ref<R>>& listed) const;
    static void FillData(engine::GameObject& made, const MapLayout& layout);

    engine::TemplateLibrary library; // the pieces
    std::map<std::string, std::unique_ptr<engine::GameObject>> built;
    std::vector<std::unique_ptr<MapLayout>> layouts;
    std::vector<std::string> files; // each offered map's file, by map number
};
