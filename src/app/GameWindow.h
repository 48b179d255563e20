#pragma once

class BattleOptions;

// Opens the game window on a battle and plays it until the window closes.
class GameWindow
{
public:
    // The skirmish settings go to the registry first; answers the exit status.
    static int PlayBattle(const BattleOptions& options);
    // Makes scene 0, where a finished match returns, a fresh battle with these settings.
    static void RegisterRematch(const BattleOptions& options);
};
