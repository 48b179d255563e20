#pragma once

#include "app/ComputerMatch.h"
#include "engine/HeadlessDriver.h"
#include "engine/SceneManager.h"

#include <cstdint>
#include <string>

class AI_Army;
class AI_Economy;
class Contender;

// A battle of the shipped game with the computer on both sides, each side playing its own
// profile (ComputerMatch::none leaves it without planners). Frames are 1/60 s.
class AIBattle
{
public:
    struct Setup
    {
        std::string map = "Wasteland";
        std::string race0 = "Humans";
        std::string race1 = "Undead";
        int ai0 = ComputerMatch::none;
        int ai1 = ComputerMatch::none;
        std::uint32_t seed = 1;
    };

    explicit AIBattle(const Setup& setup);
    ~AIBattle();
    AIBattle(const AIBattle&) = delete;
    AIBattle& operator=(const AIBattle&) = delete;

    Contender& Side(int id) const;
    AI_Economy& Economy(int id) const;
    AI_Army& Army(int id) const;
    // Stops the side's think routine, so that a test runs the steps itself.
    void HoldThinking(int id) const;
    void Run(double seconds);

    engine::SceneManager scenes;
    engine::HeadlessDriver driver{scenes};
};
