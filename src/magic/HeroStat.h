#pragma once

#include "engine/Ref.h"

#include <array>

class Data;
class Hero;
class Spellcaster;

// A side's progress record of one hero type. It outlives the hero's body, so a hero trained
// again comes back with its level, spell levels and bonuses.
class HeroStat
{
public:
    explicit HeroStat(Spellcaster& spellcaster);

    int exp = 0;                             // towards the next level
    int level = 1;                           // 1 to 10
    std::array<int, 4> spellLevel{1, 0, 0, 0}; // 0 means not learned yet
    int unused = 0;                          // level points gained and not spent
    engine::Ref<Data> data;                  // the hero's latest body
    Hero* hero;                              // the hero type
    int spellId = 0;                         // the spell that received the last level

    void Exp(Data& victim); // experience for one kill nearby
    void LevelNew();
    void Reborn(Spellcaster& spellcaster); // a new body takes the record over, passive spells at once
};
