#pragma once

#include "core/HeroUpgrade.h"
#include "core/Race.h"
#include "core/StatisticCommon.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class Animation;
class GameObject;
class TemplateLibrary;
}
class ICapability;

// The race catalogue of the battle and the physics layer masks. At battle start it binds the
// catalogue: name lists become references, every type gets its command list and its number
// within its race, and the fields that depend on a type's template are derived from it. The
// binding also writes into the templates (detection radius, links between components), so
// every entity copied from them later carries the bound values.
class General : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<General>& c) { c.Name("General"); }

    // Reads the races and the general records of DATA_DIR, checks them, and ties every
    // template name to `templates`, which must outlive the battle. One line
    // "file: record: field: message" per problem; false when there was any.
    bool Load(const std::string& dataDir, const engine::TemplateLibrary& templates, std::vector<std::string>& problems);
    // The same without the templates, for a folder whose templates did not load: the records
    // are still read and checked, so that every problem of the folder shows at once. `files`
    // gets the data file of each race.
    bool LoadRecords(const std::string& dataDir, std::vector<std::string>& files, std::vector<std::string>& problems);

    // Takes the races and the general records of a catalogue that Load checked, unbound, so
    // that each battle binds its own copy without reading the files again.
    void CopyCatalogue(const General& loaded);

    // Registers itself and binds the catalogue. Runs once when the battle scene starts,
    // before the battle bootstrap.
    void BattleStart();
    void Generate();
    void Set();
    void AssigmentCommonGenerate(StatisticCommon& statistic, Race& race);
    // The command list of a type: its abilities, then its productions. Answers how many
    // abilities lead the list.
    int CapabilityArray(StatisticCommon& statistic, Race& race, int amount);
    // Stores, from result[q] on, the entry of `capability` named by each name of `array`;
    // answers the next free position.
    template <class Entry>
    static int CapabilityArrayCommon(std::vector<ICapability*>& result, std::vector<Entry>& capability, const std::vector<std::string>& array, int q);
    // Derives a type's fields from its template; `range` widens its detection volume.
    void AssigmentCommon(StatisticCommon& statistic, Race& race, float range);

    // Radius and top of a capsule of radius c and height h on axis d (0 x, 1 y, 2 z) whose
    // centre stands at height `centreY`: a capsule lying along z is as wide as half its height.
    static void CapsuleSize(float c, float h, int d, float centreY, float& r, float& top);
    // Length of the "attack" clip of the template's movement; 0 without one.
    static float AttackClipLength(const engine::GameObject& prefab);
    // The animation player linked to the template's movement, or nullptr.
    static const engine::Animation* MovementAnimation(const engine::GameObject& prefab);

    std::vector<Race> race; // index 0 "Humans", 1 "Undead"
    std::uint32_t layerArmy = 0;             // anything that can be selected or attacked
    std::uint32_t layerArmyGround = 0;       // everything on the ground
    std::uint32_t layerBuilding = 0;
    std::uint32_t layerBuildingBlockade = 0; // what keeps a building from being placed
    std::uint32_t layerIgnor = 0;            // further layers the click ray hits
    std::uint32_t layerObstacle = 0;
    std::uint32_t layerUnit = 0;
    std::uint32_t layerUnitAir = 0;
    std::uint32_t layerUnitGround = 0;
    std::uint32_t layerTerrain = 0;
    StatisticCommon corpseStructure; // the type of the undead corpse pile
    HeroUpgrade heroUpgrade;         // the hero-level command
    std::string rottenSoilName;
    engine::GameObject* rottenSoil = nullptr; // the rotten soil tile; a template, alive as long as the library
    std::array<std::uint32_t, 3> layer{};     // target masks of abilities by target kind: ground, unit, either

    inline static const std::string detektorName = "Detektor"; // the child holding a fighter's detection volume
    inline static const std::string attackClip = "attack";
    static constexpr int layerUnitFly = 9;    // the layer of flying units
    static constexpr int layerDetectAir = 14; // a detection volume on it sees flying units
    static constexpr float buildingReach = 0.0f; // added to a building's attack range for its detection volume
    static constexpr float unitReach = 5.0f;     // and to a unit's or hero's
    static constexpr int heroSpellCount = 4;     // a hero's command list: its first spells
    static constexpr float corpseStructureSize = 0.4f;
    inline static const BuildingInfo heroBuildingInfo{500, 200, 5, 60.0f}; // list price of every hero

private:
    static void ProductionWrappers(Race& race);
    static void HeroCommands(Race& race);
    static void UnitCategories(Race& race);
    void SetBuildings(Race& race, int& g);
    void SetUnits(Race& race, int& g);
};
