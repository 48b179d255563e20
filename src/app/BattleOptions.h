#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace CLI
{
class App;
class Validator;
}

// The skirmish settings a command may start a battle with: --map, --race0, --race1, --ai and
// --seed. Names match in any letter case.
class BattleOptions
{
public:
    // The races a skirmish offers, by race index; the catalogue lists them in this order.
    inline static const std::array<std::string, 2> raceNames{"Humans", "Undead"};

    std::string map = "Wasteland";
    std::string race0 = "Humans";
    std::string race1 = "Undead";
    std::string ai = "Normal";
    std::uint32_t seed = 1;

    void AddTo(CLI::App& command);
    // --map, --race0, --race1 and --seed, for commands that choose the profiles themselves.
    void AddSkirmishTo(CLI::App& command);
    static CLI::Validator ProfileName(bool noneAllowed); // a profile name in any letter case
    // Index of a profile name: 0 Passive, 1 Normal, 2 Aggressive, 3 Random, -1 none.
    static int ProfileIndex(const std::string& name);
    // Whether the map and the races are ones a skirmish offers, named exactly.
    bool IsKnown() const;
    // The profile a side plays: "Random" picks one of the three from the seeded numbers;
    // -1 for "none".
    static int ResolveProfile(const std::string& name);
    // Writes the settings where the battle scene reads them (the registry's statics) and
    // seeds the random numbers; "Random" picks an AI profile from the seeded numbers.
    void Apply() const;
    // The settings the registry holds now, by name (the AI's profile as resolved), with `seed`.
    static BattleOptions Current(std::uint32_t seed);
};
