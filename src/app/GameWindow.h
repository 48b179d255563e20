#pragma once

#include <string>
#include <vector>

class BattleOptions;

// The game in its window: the main menu (scene 0) and the battle (scene 1), played until the
// window closes or the game quits.
class GameWindow
{
public:
    // Opens on the main menu; answers the exit status.
    static int PlayMenu();
    // The skirmish settings go to the registry first; the end of the match leads to the menu.
    static int PlayBattle(const BattleOptions& options);
    // Loads the game's data and makes both scenes buildable; false with the problems.
    static bool RegisterScenes(std::vector<std::string>& problems);

private:
    static int Play(int firstScene);
};
