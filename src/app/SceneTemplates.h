#pragma once

#include <string>
#include <vector>

namespace engine { class TemplateLibrary; }

// Checks the scene templates before either scene is built: the menu, and a battle whose
// bootstrap finds everything it wires. One line "file: record: field: what is wrong" per problem.
class SceneTemplates
{
public:
    SceneTemplates() = delete;

    inline static const std::string battleName = "Battle";
    inline static const std::string menuName = "Menu";

    // `folder` is where the scene files are, for the problem lines.
    static void Check(const engine::TemplateLibrary& templates, const std::string& folder, std::vector<std::string>& problems);
};
