/*
 * Translates between the names typed on the command line and the indices kept in Info. Parsing
 * fills the name fields, Apply seeds the generator and writes the indices, and Current turns the
 * indices back into names. An index is a name's position in its array, so reordering an array
 * changes what the indices mean.
 */
#include "app/BattleOptions.h"

#include "core/Info.h"
#include "engine/Random.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>

namespace
{
const std::array<std::string, 2> maps{"Wasteland", "Forest"};
const std::array<std::string, 4> profiles{"Passive", "Normal", "Aggressive", "Random"};

template <std::size_t N>
int IndexOf(const std::array<std::string, N>& names, const std::string& name)
{
    // An unknown name gives the array's size, one past the last index; callers compare against
    // that. The match is case-sensitive.
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

template <std::size_t N>
CLI::IsMember OneOf(const std::array<std::string, N>& names)
{
    // Used as a transform, this replaces the input with the listed spelling, so "forest" is stored
    // as "Forest" and IndexOf finds it.
    return CLI::IsMember(std::vector<std::string>(names.begin(), names.end()), CLI::ignore_case);
}
}

void BattleOptions::AddTo(CLI::App& command)
{
    AddSkirmishTo(command);
    command.add_option("--ai", ai, "the computer's profile: Passive, Normal, Aggressive or Random")->transform(OneOf(profiles))->capture_default_str();
}

void BattleOptions::AddSkirmishTo(CLI::App& command)
{
    command.add_option("--map", map, "Wasteland or Forest")->transform(OneOf(maps))->capture_default_str();
    command.add_option("--race0", race0, "race of side 0: Humans or Undead")->transform(OneOf(raceNames))->capture_default_str();
    command.add_option("--race1", race1, "race of side 1: Humans or Undead")->transform(OneOf(raceNames))->capture_default_str();
    command.add_option("--seed", seed, "seed of the random numbers; the same seed and inputs replay the same battle")->capture_default_str();
}

CLI::Validator BattleOptions::ProfileName(bool noneAllowed)
{
    std::vector<std::string> names(profiles.begin(), profiles.end());
    if (noneAllowed)
        names.push_back("none");
    return CLI::IsMember(names, CLI::ignore_case);
}

int BattleOptions::ProfileIndex(const std::string& name)
{
    const int index = IndexOf(profiles, name);
    // "Normal" gives 1; a name outside the list, such as "none", gives -1.
    return index < static_cast<int>(profiles.size()) ? index : -1;
}

bool BattleOptions::IsKnown() const
{
    const auto race = [](const std::string& name) { return IndexOf(raceNames, name) < static_cast<int>(raceNames.size()); };
    return IndexOf(maps, map) < static_cast<int>(maps.size()) && race(race0) && race(race1);
}

void BattleOptions::Apply() const
{
    // Seeding comes first so that the profile drawn below for "Random" repeats with the same seed.
    engine::Random::Seed(seed);
    Info::mapId = IndexOf(maps, map);
    Info::contenderRace = {IndexOf(raceNames, race0), IndexOf(raceNames, race1)};
    const int profile = IndexOf(profiles, ai);
    Info::aiType = profile == 3 ? engine::Random::Range(0, 3) : profile;
}

BattleOptions BattleOptions::Current(std::uint32_t seed)
{
    // Clamping keeps the lookup inside the array: map index 5 gives "Forest", -1 gives
    // "Wasteland".
    const auto name = [](const auto& names, int index) { return names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))]; };
    return {.map = name(maps, Info::mapId),
            .race0 = name(raceNames, Info::contenderRace[0]),
            .race1 = name(raceNames, Info::contenderRace[1]),
            .ai = name(profiles, Info::aiType),
            .seed = seed};
}

int BattleOptions::ResolveProfile(const std::string& name)
{
    constexpr int random = 3;
    const int profile = ProfileIndex(name);
    // Only "Random" draws from the shared generator and so advances it; an unknown name stays -1.
    return profile == random ? engine::Random::Range(0, random) : profile;
}
