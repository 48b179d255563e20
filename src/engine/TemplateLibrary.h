#pragma once

#include "engine/GameObject.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
// Templates (prefabs) read from data files: object trees that live outside every scene and
// are copied into one with Instantiate.
//
// A file holds one tree: {"name", "tag", "layer", "active", "position", "rotation", "scale",
// "components": [{"type": "ClassName", "fields": {...}}], "children": [...]}. Reference fields
// name a path inside the tree ("" the root, "Model/Arm" a descendant) or "@Name", another
// template. Problems are reported as "file: record: field: what is wrong".
class TemplateLibrary
{
public:
    // Loads every *.json of a folder; templates may refer to each other in any order.
    bool LoadFolder(const std::string& folder, std::vector<std::string>& problems);
    bool LoadFile(const std::string& file, std::vector<std::string>& problems);
    bool LoadText(const std::string& file, const std::string& text, std::vector<std::string>& problems);
    // A template already in memory, as generated from other data: no text in between.
    bool LoadJson(const std::string& file, nlohmann::json data, std::vector<std::string>& problems);

    GameObject* Find(const std::string& name) const;

    // Deeper trees are refused: no model needs more levels, and the tree is built recursively.
    static constexpr int deepestNesting = 32;
    const std::map<std::string, std::unique_ptr<GameObject>>& All() const { return templates; }

private:
    struct Pending
    {
        std::string file;
        nlohmann::json data;
        GameObject* root;
    };

    std::unique_ptr<GameObject> BuildTree(const std::string& file, const nlohmann::json& data, const std::string& record, int depth,
                                          std::vector<std::string>& problems);
    void LoadFields(const Pending& pending, std::vector<std::string>& problems);
    bool Parse(const std::string& file, const std::string& text, std::vector<Pending>& parsed, std::vector<std::string>& problems);
    // Builds the tree of a parsed file and keeps it, its fields still to load.
    bool Take(const std::string& file, nlohmann::json data, std::vector<Pending>& parsed, std::vector<std::string>& problems);

    std::map<std::string, std::unique_ptr<GameObject>> templates;
};
}
