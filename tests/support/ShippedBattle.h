#pragma once

#include <string>

class BattleOptions;
namespace engine { class SceneManager; }

// The battle scene as the game ships it, from data/, with no network (no advertisement is
// offered) and both computer planners idle, so nothing but the rules and the test act.
class ShippedBattle
{
public:
    // Loads the battle with these settings into `scenes`; false with the first problem when
    // the data cannot make it.
    static bool Open(engine::SceneManager& scenes, const BattleOptions& options, std::string& problem);
    static void Close(); // time runs again and the network answers as the machine does
};
