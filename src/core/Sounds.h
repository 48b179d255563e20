#pragma once

#include "engine/Vectors.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's sounds by event, and the stored volumes. Every name here is a sound of
// data/sounds.json; `rotsoil validate` checks that each exists. The calls only ask the shared
// engine::Audio, which is silent in headless runs: no rule of the game depends on them.
// Sounds under the fog of war are heard too: the fall-off from the view keeps far ones faint,
// and a blow heard in the dark is a fair warning. All refusals share one sound; the message
// line says which.
class Sounds
{
public:
    Sounds() = delete;

    static constexpr std::string_view hit = "Hit";                             // a melee blow lands
    static constexpr std::string_view missileLaunch = "MissileLaunch";         // an arrow or bolt leaves
    static constexpr std::string_view missileLand = "MissileLand";             // and strikes
    static constexpr std::string_view cannonShot = "CannonShot";
    static constexpr std::string_view cannonBlast = "CannonBlast";
    static constexpr std::string_view death = "Death";                         // a unit falls
    static constexpr std::string_view buildingRising = "BuildingRising";       // placed, begins to rise
    static constexpr std::string_view buildingFinished = "BuildingFinished";
    static constexpr std::string_view buildingDestroyed = "BuildingDestroyed";
    static constexpr std::string_view unitTrained = "UnitTrained";             // a queue's head is done
    static constexpr std::string_view spellCast = "SpellCast";                 // a spell of no listed family
    static constexpr std::string_view refusal = "Refusal";                     // the message line explains a refusal
    static constexpr std::string_view select = "Select";
    static constexpr std::string_view order = "Order";
    static constexpr std::string_view click = "Click";                         // every button (engine::UIButton)
    static constexpr std::string_view victory = "Victory";                     // named like the end texts
    static constexpr std::string_view defeat = "Defeat";
    static constexpr std::string_view menuMusic = "MusicMenu";

    // The menu's option rows 1 to 3 hold the master, effects and music volume, as an index of
    // VolumeNames (0, the default, is full volume).
    static constexpr int masterOption = 1;
    static constexpr int effectsOption = 2;
    static constexpr int musicOption = 3;

    static void At(std::string_view sound, Vector3 position);
    static void Everywhere(std::string_view sound);
    // The sound of the ability's family (data/sounds.json "spellFamilies"), else spellCast.
    static void Spell(const std::string& ability, Vector3 position);
    static void RaceMusic(int race); // race index 0 Humans, 1 Undead
    static void MenuMusic();

    static const std::vector<std::string>& VolumeNames();
    static float Volume(int option);
    // Reads the three volume options from the stored settings into the shared audio.
    static void VolumesApply();

    // Every sound the code asks for by name.
    static std::span<const std::string_view> Required();

    static inline std::map<std::string, std::string, std::less<>> spellFamily; // ability name to sound
};
