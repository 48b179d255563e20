/*
 * Builds the game's entities and their attachments by copying templates and wiring the copies to
 * their owner. Units and buildings both pass through New, which colours the copy, starts its Data
 * and hangs a health bar; UnitNew and BuildingNew then enter it in the contender's books. Building
 * sites, corpses and selection rings are separate calls, made for an entity that already exists.
 * The race, the grid and the environment are read from shared state, and only the environment may
 * be absent.
 */
#include "units/Creation.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Race.h"
#include "core/Unit.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SpriteRenderer.h"
#include "magic/Corpse.h"
#include "magic/Environment.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Making.h"
#include "units/Modernize.h"
#include "units/Movement.h"

#include <vector>

namespace
{
constexpr float selectionHeight = 0.01f; // the ring lies just above the ground
constexpr float healthBarThickness = 0.2f;
constexpr float fieldMargin = 0.25f;     // the field reaches a little beyond the building
constexpr int fullTurn = 360;            // a pile lies turned by a whole number of degrees below this
const Quaternion noRotation(1.0f, 0.0f, 0.0f, 0.0f);

// Without an environment (a tool that builds a bare scene) entities simply have no bar.
const engine::GameObject* HealthBarTemplate()
{
    return Environment::environment ? Environment::environment->healthBarSprite.Get() : nullptr;
}
}

// The prefab must carry a Data component. Health is left to the callers, because a building still
// being made must not start full.
Data& Creation::New(StatisticCommon& statistic, Contender& contender, Vector3 position)
{
    engine::GameObject& copy = engine::GameObject::Instantiate(*statistic.prefab, position, noRotation);
    SideColour(copy, statistic, contender);
    copy.name = statistic.prefab->name;
    Data& data = *copy.GetComponent<Data>();
    data.Beginning(contender, statistic);
    if (const engine::GameObject* bar = HealthBarTemplate())
        HealthBarSpriteNew(data, *bar);
    return data;
}

// Parts drawn in the template's own colour (entry 0) take the side's; every other part keeps
// its colour. A type that lists no colour for the side keeps the template's.
void Creation::SideColour(engine::GameObject& copy, const StatisticCommon& statistic, const Contender& contender)
{
    const auto side = static_cast<std::size_t>(contender.contenderId);
    // This also covers an empty list, so entry 0 exists below. With three names listed, side 2
    // takes the third and side 3 keeps the template's colours.
    if (side >= statistic.materialName.size())
        return;
    const std::string& own = statistic.materialName[0];
    std::vector<engine::Renderer*> renderers;
    copy.GetComponentsInChildren(renderers);
    for (engine::Renderer* renderer : renderers)
        if (renderer->material == own)
            renderer->SetMaterial(statistic.materialName[side]);
}

Data& Creation::UnitNew(Unit& unit, Contender& contender, Vector3 position)
{
    Data& data = New(unit, contender, position);
    // Filled only after New, since the maximum is asked of a Data that already knows its type and
    // contender.
    data.HealthState(static_cast<float>(data.HealthMax()));
    contender.ArmyUnitAdd(data);
    data.movement->Beginning(unit);
    unit.CreateStart(data);
    return data;
}

Data& Creation::UnitNewFood(Unit& unit, Contender& contender, Vector3 position)
{
    contender.resources.food += unit.GetBuildingInfo().food;
    contender.ResourcesUpdate();
    Data& data = UnitNew(unit, contender, position);
    // Records on the unit that its food was added to the contender's tally above, a step UnitNew
    // does not take itself.
    data.foodInUse = true;
    return data;
}

Data& Creation::BuildingNew(Building& building, Contender& contender, Vector3 position, bool making)
{
    Data& data = New(building, contender, position);
    // A building placed for making keeps the health that Beginning gave it; one placed complete
    // starts at its maximum.
    if (!making)
        data.HealthState(static_cast<float>(data.HealthMax()));
    contender.armyBuilding.push_back(data);
    contender.TerrainReveal(data, 1);
    Info::grid->GridSet(position, building.gridSize, true);
    return data;
}

Data& Creation::BuildingFieldNew(Data& data, Building& building, bool modernization)
{
    const engine::GameObject& site = *data.contender->race->buildingField;
    engine::GameObject& field = engine::GameObject::Instantiate(site, data.Position(), site.localRotation);
    field.name = buildingFieldName;
    // The size is doubled like a radius to span the whole building: 1.5 gives a scale of 3.25.
    field.localScale = Vector3(data.statistic->size * 2.0f + fieldMargin);
    field.SetParent(&data.gameObject());
    // Making is told its building at once, while Modernize is only attached here. Either way the
    // caller gets the building's Data back, not the field.
    if (!modernization)
        field.AddComponent<Making>().Beginning(data, building);
    else
        field.AddComponent<Modernize>();
    return data;
}

// Returns null when there is no environment or it has no pile, so callers must allow for a missing
// corpse.
engine::GameObject* Creation::CorpseNew(Fabrication& fabrication, Contender& contender)
{
    const engine::GameObject* pile = Environment::environment ? Environment::environment->corpseStructure.Get() : nullptr;
    if (!pile)
        return nullptr;
    const float turn = static_cast<float>(engine::Random::Range(0, fullTurn));
    // The turn about the vertical axis replaces the template's own rotation instead of adding to
    // it.
    engine::GameObject& copy = engine::GameObject::Instantiate(*pile, fabrication.Position(), glm::angleAxis(glm::radians(turn), Vector3(0.0f, 1.0f, 0.0f)));
    copy.name = pile->name;
    // A pile without a Corpse component is still placed and returned, just without an owner.
    if (Corpse* corpse = copy.GetComponent<Corpse>())
        corpse->contender = contender;
    return &copy;
}

void Creation::ArmySelectionSpriteNew(Data& data, const engine::GameObject& sprite)
{
    engine::GameObject& ring = SpriteCommon(data, sprite, selectionHeight);
    ring.SetParent(&data.gameObject());
    // A size of 1.5 with a multiplier of 2 gives a ring scale of 3.
    ring.localScale = Vector3(data.statistic->size * data.statistic->SizeMultiplier());
    data.selectionSprite = ring;
}

// The bar is not attached to the entity: a unit's movement carries it along every frame.
void Creation::HealthBarSpriteNew(Data& data, const engine::GameObject& sprite)
{
    engine::GameObject& bar = SpriteCommon(data, sprite, 0.0f);
    bar.localScale = Vector3(data.statistic->healthBarSize, healthBarThickness, 0.0f);
    // The bar was placed at height 0, so the y of this offset is its height above zero level, not
    // above the entity.
    bar.SetPosition(bar.position() + data.statistic->healthBarPosition);
    data.healthBar = bar;
    // The sprite is taken from the bar's first child; a template without children leaves it null.
    data.healthBarSprite = bar.childCount() > 0 ? bar.GetChild(0).GetComponent<engine::SpriteRenderer>() : nullptr;
}

// The copy keeps the template's rotation: a ring template lies flat on the ground by it.
engine::GameObject& Creation::SpriteCommon(Data& data, const engine::GameObject& gameObject, float height)
{
    // Only x and z of the collider's centre are used: a centre of (4, 1.2, 7) with height 0.01
    // puts the copy at (4, 0.01, 7). Without a collider the entity's position stands in.
    const Vector3 middle = data.collider ? data.collider->Bounds().center : data.Position();
    engine::GameObject& copy = engine::GameObject::Instantiate(gameObject, Vector3(middle.x, height, middle.z), gameObject.localRotation);
    copy.name = gameObject.name;
    return copy;
}
