#pragma once

#include "engine/SoundBank.h"
#include "engine/SoundRecipe.h"

#include <map>
#include <string>
#include <vector>

// data/sounds.json: the recipe of every sound by name, and the sound of each ability's family.
// Loading checks that every sound the code and the families name is there, so a battle never
// asks for a sound nobody made.
class SoundFile
{
public:
    static constexpr const char* fileName = "sounds.json";
    static constexpr float longestSound = 30.0f; // seconds: a music loop, at most

    std::map<std::string, engine::SoundRecipe> sounds;
    std::map<std::string, std::string, std::less<>> spellFamilies; // ability name to sound name

    static std::string PathIn(const std::string& dataDir) { return dataDir + "/" + fileName; }

    // False with one problem line per fault; what was read cleanly is kept either way.
    bool Load(const std::string& file, std::vector<std::string>& problems);
    // Makes every sound; takes a moment (the music loops are long), so done once at start-up.
    engine::SoundBank Bank() const;
};
