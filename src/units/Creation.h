#pragma once

#include "engine/Vectors.h"

#include <string>

namespace engine { class GameObject; }
class Building;
class Contender;
class Data;
class Fabrication;
class StatisticCommon;
class Unit;

// The factory through which every unit and building enters the battle: a copy of its type's
// template in its side's colours, with its entity core set up, a health bar, its place in the
// side's lists and, for buildings, its footprint blocked on the walk grid. It also puts the
// construction field on a building that is being raised or modernised.
class Creation
{
public:
    Creation() = delete;

    // The step every entity shares: copy, side colours, name, entity core, health bar.
    static Data& New(StatisticCommon& statistic, Contender& contender, Vector3 position);
    static Data& UnitNew(Unit& unit, Contender& contender, Vector3 position);
    // A unit that enters without having been bought: its food is taken into use first.
    static Data& UnitNewFood(Unit& unit, Contender& contender, Vector3 position);
    // With `making` the building starts unfinished and a field raises it; without, the caller
    // completes it (Data::BuildingStart).
    static Data& BuildingNew(Building& building, Contender& contender, Vector3 position, bool making);
    static Data& BuildingFieldNew(Data& data, Building& building, bool modernization);
    // An undead corpse pile of the side at the building's exit, turned at random about the
    // vertical; null when the battle has no pile template.
    static engine::GameObject* CorpseNew(Fabrication& fabrication, Contender& contender);

    static void ArmySelectionSpriteNew(Data& data, const engine::GameObject& sprite);
    static void HealthBarSpriteNew(Data& data, const engine::GameObject& sprite);
    // A copy of `gameObject` under the middle of the entity's body, at `height`.
    static engine::GameObject& SpriteCommon(Data& data, const engine::GameObject& gameObject, float height);

    inline static const std::string buildingFieldName = "Budowa"; // the construction field object

private:
    static void SideColour(engine::GameObject& copy, const StatisticCommon& statistic, const Contender& contender);
};
