#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine { class FramePace; }
class BattleOptions;

// The game in its window: the main menu (scene 0) and the battle (scene 1), played until the
// window closes or the game quits. Every battle the user plays is recorded into the replay
// folder (ReplayFolder).
class GameWindow
{
public:
    // Opens on the main menu; answers the exit status.
    static int PlayMenu();
    // The skirmish settings go to the registry first; the end of the match leads to the menu.
    static int PlayBattle(const BattleOptions& options);
    // A battle the user only watches, not recorded, at the pace the watcher chooses; `prepare`
    // runs once the data is loaded, just before the battle is built.
    static int WatchBattle(engine::FramePace& pace, const std::function<void()>& prepare);
    // Loads the game's data and makes both scenes buildable; false with the problems.
    static bool RegisterScenes(std::vector<std::string>& problems);

private:
    // With no pace the user plays, recorded.
    static int Play(int firstScene, engine::FramePace* pace, const std::function<void()>& prepare = {});
};
