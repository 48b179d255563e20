/*
 * Looks through the battle and menu templates without building them and appends a line for each
 * problem found. Check hands the battle to CheckBattle, which counts the required components,
 * tests the links of its Initializer and passes the computer side's model on to CheckComputerSide.
 * Most checks carry on after a problem so that one run lists as much as possible; they stop where
 * a later check would have nothing sound to read.
 */
#include "app/SceneTemplates.h"

#include "ai/AI.h"
#include "control/MainMenu.h"
#include "core/Contender.h"
#include "core/DataProblem.h"
#include "core/General.h"
#include "core/Initializer.h"
#include "engine/GameObject.h"
#include "engine/TemplateLibrary.h"

#include <utility>

namespace
{
// Binds the folder and record names so that a check gives just field and message. It keeps
// references, so it must not outlive the strings and the list it was made from.
class Report
{
public:
    Report(const std::string& folder, const std::string& record, std::vector<std::string>& problems) : folder(folder), record(record), problems(problems) {}

    void operator()(const std::string& field, const std::string& message) const { problems.push_back(DataProblem::Line(folder, record, field, message)); }

    const std::string& folder;
    const std::string& record;
    std::vector<std::string>& problems;
};

// Gives a count rather than a yes or no, because the callers reject duplicates as well as a
// missing component.
template <class T>
int CountInTree(const engine::GameObject& root)
{
    std::vector<T*> found;
    root.GetComponentsInChildren(found);
    return static_cast<int>(found.size());
}

// The computer side is copied from this template for every match: it must be a side with its
// planner, and never something that holds a battle of its own.
void CheckComputerSide(const engine::GameObject& model, const Report& report)
{
    const std::string field = "Initializer.contenderModel";
    // Ends with this one problem, since the planner and side checks mean nothing for a model that
    // is a battle.
    if (CountInTree<Initializer>(model) > 0 || CountInTree<General>(model) > 0) {
        report(field, "\"" + model.name + "\" holds a battle, not a computer side");
        return;
    }
    const AI* ai = model.GetComponent<AI>();
    // A missing AI is caught in this branch, so the next one can follow `ai` without a null test.
    if (!model.GetComponent<Contender>() || !ai)
        report(field, "\"" + model.name + "\" needs a Contender and an AI on its root");
    else if (!ai->economy || !ai->army || !ai->contender)
        report(field, "\"" + model.name + "\": its AI names no economy planner, army planner or side");
}

void CheckBattle(const engine::GameObject& battle, const Report& report)
{
    // Does not return, so a wrong number of General components and a bad Initializer are both
    // listed in one run.
    if (CountInTree<General>(battle) != 1)
        report("General", "the battle needs exactly one, found " + std::to_string(CountInTree<General>(battle)));
    // With none there are no links to read, and with two it would be unclear whose links count, so
    // the check ends here. The dereference below relies on this count being exactly one.
    if (CountInTree<Initializer>(battle) != 1) {
        report("Initializer", "the battle needs exactly one, found " + std::to_string(CountInTree<Initializer>(battle)));
        return;
    }
    const Initializer& start = *battle.GetComponentInChildren<Initializer>();
    // Each link is reduced to set or not set, so one loop can test them all. An unset `grid`, for
    // example, is reported as the field "Initializer.grid".
    const std::pair<const char*, bool> links[] = {
        {"contender", static_cast<bool>(start.contender)},     {"controller", static_cast<bool>(start.controller)},
        {"environment", static_cast<bool>(start.environment)}, {"fogOfWar", static_cast<bool>(start.fogOfWar)},
        {"contenderModel", static_cast<bool>(start.contenderModel)}, {"grid", static_cast<bool>(start.grid)},
        {"player", static_cast<bool>(start.player)},           {"canvasGra", static_cast<bool>(start.canvasGra)},
        {"subsoil", static_cast<bool>(start.subsoil)},         {"light", static_cast<bool>(start.light)},
        {"waypointObject", static_cast<bool>(start.waypointObject)},
    };
    for (const auto& [field, linked] : links)
        if (!linked)
            report(std::string("Initializer.") + field, "missing, but the battle's start wires it");
    // An unset model has already been reported by the loop above.
    if (start.contenderModel)
        CheckComputerSide(*start.contenderModel, report);
}
}

void SceneTemplates::Check(const engine::TemplateLibrary& templates, const std::string& folder, std::vector<std::string>& problems)
{
    if (const engine::GameObject* battle = templates.Find(battleName))
        CheckBattle(*battle, Report(folder, battleName, problems));
    else
        problems.push_back(DataProblem::Line(folder, battleName, "-", "no battle scene template"));
    // The menu is checked whatever the battle's result, so problems in both templates show up
    // together.
    const engine::GameObject* menu = templates.Find(menuName);
    if (!menu)
        problems.push_back(DataProblem::Line(folder, menuName, "-", "no menu scene template"));
    else if (CountInTree<MainMenu>(*menu) != 1)
        problems.push_back(DataProblem::Line(folder, menuName, "MainMenu", "the menu needs exactly one, found " + std::to_string(CountInTree<MainMenu>(*menu))));
}
