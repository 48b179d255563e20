/*
 * Checks how units and buildings come into a battle: their looks, the grid cells they take, the
 * food they add or use, and where a trained unit first stands. The tests set up a fresh
 * SmallBattle and call UseTemplates before creating anything. Buildings arrive by two paths:
 * finished at once through Create, or placed through BuildStart and raised frame by frame as the
 * scene runs. A rising building is undetectable and carries a field object, and both are read to
 * tell whether the work has ended.
 */
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "engine/GameObject.h"
#include "engine/ModelRenderer.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "support/SmallBattle.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Making.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Ref;

namespace
{
// A farm that takes 30 s to raise: 600 health at 20 per second.
Building& SlowFarm(SmallBattle& battle)
{
    Building& farm = battle.race.building[SmallBattle::farm];
    farm.health = 600;
    farm.healthPerSecond = 20.0f;
    return farm;
}

Data& Place(Contender& side, Building& type, Vector3 position)
{
    // BuildStart takes only a position; the type to build reaches it through side.construction,
    // which must be set first.
    side.construction = &type;
    return side.BuildStart(position);
}

Data& FinishedHall(SmallBattle& battle, Vector3 position)
{
    battle.race.building[SmallBattle::hall].Create(battle.user, position);
    // The new hall is read back as the last entry of armyBuilding, which relies on Create
    // appending it there.
    return *battle.user.armyBuilding.back();
}

// Gives null once the construction field has gone, so callers compare with nullptr to learn
// whether building is still under way.
GameObject* Field(const Data& building)
{
    return building.gameObject().Find(Creation::buildingFieldName);
}

std::string MaterialOf(const GameObject& part)
{
    return part.GetComponent<engine::ModelRenderer>()->material;
}

// Cells of the square [x0, x0 + n) x [z0, z0 + n) that are not as expected.
int CellsOtherThan(const Grid& grid, int x0, int z0, int n, bool blocked)
{
    // Zero means the whole square is as expected. Asking for blocked cells in a 5 x 5 square
    // around a blocked 3 x 3 footprint gives 25 - 9 = 16.
    int wrong = 0;
    for (int x = x0; x < x0 + n; ++x)
        for (int z = z0; z < z0 + n; ++z)
            wrong += grid.GridCheck(x, z) != blocked ? 1 : 0;
    return wrong;
}
}

TEST(CreationTest, NewUnitHasFullHealthSideColourAndHealthBarAndJoinsItsSide)
{
    struct Case
    {
        bool computer;
        const char* colour;
    };
    for (const Case& c : {Case{false, "TeamBlue"}, Case{true, "TeamRed"}}) {
        // A new battle per case keeps the counts below independent: one unit in armyUnit, and food
        // starting at 0.
        SmallBattle battle;
        battle.UseTemplates();
        Contender& side = c.computer ? battle.computer : battle.user;
        Unit& type = battle.race.unit[SmallBattle::footman];
        Data& unit = Creation::UnitNew(type, side, Vector3(5, 0, 7));
        SCOPED_TRACE(c.colour);

        EXPECT_EQ(unit.gameObject().name, "Footman");
        EXPECT_EQ(unit.Position(), Vector3(5, 0, 7));
        EXPECT_EQ(unit.statistic, &type);
        EXPECT_EQ(unit.contender.Get(), &side);
        EXPECT_FLOAT_EQ(unit.health, 100.0f);
        EXPECT_EQ(MaterialOf(*unit.GetModel()), c.colour);
        EXPECT_EQ(MaterialOf(*unit.GetModel()->Find("Weapon")), "Steel"); // not drawn in the template's own colour
        ASSERT_EQ(side.armyUnit.size(), 1u);
        EXPECT_EQ(side.armyUnit[0].Get(), &unit);
        EXPECT_EQ(unit.movement->unit, &type);
        EXPECT_EQ(side.resources.food, 0); // bought units pay their food when queued

        // Bar 4 x 0.3 wide, from the body's left edge, at the top of its 1.2 high capsule.
        ASSERT_TRUE(unit.healthBar);
        EXPECT_EQ(unit.healthBar->name, "Bar");
        // Without a parent, the bar does not go away through the hierarchy when the unit's object
        // does; its removal is checked separately for a destroyed building.
        EXPECT_EQ(unit.healthBar->parent(), nullptr);
        // The unit stands at x 5, so a left edge 0.3 away gives 4.7; the width 4 x 0.3 gives the
        // scale 1.2.
        EXPECT_NEAR(glm::distance(unit.healthBar->position(), Vector3(4.7f, 1.2f, 7.0f)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(unit.healthBar->localScale, Vector3(1.2f, 0.2f, 0.0f)), 0.0f, 1e-5f);
        ASSERT_TRUE(unit.healthBarSprite);
        EXPECT_EQ(&unit.healthBarSprite->gameObject(), &unit.healthBar->GetChild(0));
        EXPECT_FLOAT_EQ(unit.healthBarSprite->gameObject().localScale.x, 1.0f); // full

        // This path does charge food: the archer's 1 is added on creation, while UnitNew above
        // left the count at 0.
        Creation::UnitNewFood(battle.race.unit[SmallBattle::archer], side, Vector3(8, 0, 7));
        EXPECT_EQ(side.resources.food, 1);
        EXPECT_EQ(side.armyUnit.size(), 2u);
    }
}

TEST(CreationTest, FinishedBuildingBlocksItsFootprintAndSuppliesFoodAtOnce)
{
    SmallBattle battle;
    battle.UseTemplates();
    Data& hall = FinishedHall(battle, Vector3(10, 0, 10));

    EXPECT_EQ(battle.user.armyBuilding.size(), 1u);
    EXPECT_FLOAT_EQ(hall.health, 1000.0f);
    EXPECT_FALSE(hall.undetectable);
    EXPECT_EQ(Field(hall), nullptr);
    EXPECT_EQ(CellsOtherThan(battle.grid, 9, 9, 3, true), 0);
    EXPECT_EQ(CellsOtherThan(battle.grid, 8, 8, 5, true), 16); // the ring around it stays free
    EXPECT_EQ(battle.user.foodAll, 15);
    EXPECT_EQ(battle.user.foodLimit, 15);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Hall"), 1);
}

TEST(CreationTest, PlacedBuildingRisesToFullHealthInItsBuildTimeAndCompletesOnce)
{
    SmallBattle battle;
    battle.UseTemplates();
    Building& type = SlowFarm(battle);
    Data& farm = Place(battle.user, type, Vector3(20, 0, 20));
    const Ref<GameObject> model(farm.GetModel());

    ASSERT_EQ(battle.user.armyBuilding.size(), 1u);
    EXPECT_EQ(battle.user.armyBuilding[0].Get(), &farm);
    EXPECT_TRUE(farm.undetectable);
    EXPECT_TRUE(Info::IsBuildingProducing(farm));
    GameObject* field = Field(farm);
    ASSERT_NE(field, nullptr);
    EXPECT_NE(field->GetComponent<Making>(), nullptr);
    EXPECT_EQ(field->position(), Vector3(20, 0, 20));
    EXPECT_FLOAT_EQ(field->localScale.x, 2.25f); // twice the size, and a little more
    EXPECT_EQ(CellsOtherThan(battle.grid, 20, 20, 2, true), 0);
    EXPECT_LT(farm.health, 1.0f);
    EXPECT_NEAR(model->position().y, -1.2f, 0.01f); // sunk by the top of its body

    battle.Run(15.0f);
    // Half of the 30 s gives 15 x 20 = 300 health and leaves half of the 1.2 depth. The tolerance
    // of 2.5 health equals 0.125 s of work, room for the frame steps.
    EXPECT_NEAR(farm.health, 300.0f, 2.5f);
    EXPECT_NEAR(model->position().y, -0.6f, 0.01f);
    // Now 29.5 s in, at about 590 of 600: neither the food nor the completion record may appear
    // early.
    battle.Run(14.5f);
    EXPECT_TRUE(farm.undetectable);
    EXPECT_EQ(battle.user.foodAll, 0);
    EXPECT_TRUE(battle.user.complited.empty());

    battle.Run(1.0f);
    EXPECT_FALSE(farm.undetectable);
    EXPECT_NEAR(farm.health, 600.0f, 1e-3f);
    EXPECT_LE(farm.health, 600.0f);
    EXPECT_FLOAT_EQ(model->position().y, 0.0f);
    EXPECT_EQ(Field(farm), nullptr);
    EXPECT_FALSE(Info::IsBuildingProducing(farm));
    // Running on past completion shows that it happens once: a repeat would raise the count above
    // 1.
    battle.Run(5.0f);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 1);
    EXPECT_EQ(battle.user.foodAll, 20);
}

// Damage lowers health but not progress; the completing step adds only what progress lacked.
TEST(CreationTest, CompletingFrameAddsOnlyTheMissingHealth)
{
    SmallBattle battle;
    battle.UseTemplates();
    Data& farm = Place(battle.user, SlowFarm(battle), Vector3(20, 0, 20));
    for (int i = 0; i < 4; ++i)
        battle.scene.Frame(7.0f); // progress 560
    // Health falls from 560 to 460 while progress stays at 560. The next 7 s would bring 140, but
    // only 40 is lacking, so health ends at 460 + 40 = 500.
    farm.Health(nullptr, -100.0f, true);
    battle.scene.Frame(7.0f);

    EXPECT_FALSE(farm.undetectable);
    EXPECT_NEAR(farm.health, 500.0f, 1e-3f);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 1);
}

TEST(CreationTest, BuildingDestroyedUnderConstructionFreesItsCellsAndIsNeverCompleted)
{
    SmallBattle battle;
    battle.UseTemplates();
    FinishedHall(battle, Vector3(10, 0, 10)); // the side is not left without buildings
    Data& farm = Place(battle.user, SlowFarm(battle), Vector3(20, 0, 20));
    // These handles turn false once their objects are gone, so they can be tested after the run,
    // when the reference farm must no longer be used.
    const Ref<Data> entity(farm);
    const Ref<GameObject> bar(*farm.healthBar);
    battle.Run(29.9f);
    ASSERT_TRUE(farm.undetectable);

    // The field's next step would complete it; the building is removed at the end of that frame.
    farm.Death();
    battle.Run(1.0f);

    EXPECT_FALSE(entity);
    EXPECT_FALSE(bar);
    EXPECT_EQ(battle.scene.Find("Farm"), nullptr); // no body left to sink
    EXPECT_EQ(CellsOtherThan(battle.grid, 20, 20, 2, false), 0);
    EXPECT_EQ(battle.user.armyBuilding.size(), 1u);
    // Only the hall's 15 counts; a farm completed on its way out would have added its 20.
    EXPECT_EQ(battle.user.foodAll, 15);
    EXPECT_EQ(SmallBattle::Count(battle.user.complited, "Farm"), 0);
}

TEST(CreationTest, NewUnitsStandOnTheFirstFreeSideBackForwardRightLeftAndFartherOutWhenAllAreTaken)
{
    struct Case
    {
        std::vector<Vector2> blocked; // cells taken beside the hall
        Vector3 side;                 // the middle of the side the unit stands on
        Vector3 along;                // the axis of its sideways shift
    };
    const Vector2 back(10, 7), forward(10, 12), right(12, 10), left(7, 10);
    // The cell (10, 7) bars the back spot at z 7.5, (10, 12) the forward one at z 12.5, and
    // likewise to the right and left. The two farther spots lie 3.5 and 4.5 from the hall's centre
    // instead of 2.5.
    const Case cases[] = {
        {{}, Vector3(10, 0, 7.5f), Vector3(1, 0, 0)},
        {{back}, Vector3(10, 0, 12.5f), Vector3(1, 0, 0)},
        {{back, forward}, Vector3(12.5f, 0, 10), Vector3(0, 0, 1)},
        {{back, forward, right}, Vector3(7.5f, 0, 10), Vector3(0, 0, 1)},
        // Hemmed in on all four, a unit farther out: inside the hall it could never walk out.
        {{back, forward, right, left}, Vector3(10, 0, 13.5f), Vector3(1, 0, 0)},
        {{back, forward, right, left, Vector2(10, 13), Vector2(13, 10)}, Vector3(10, 0, 5.5f), Vector3(1, 0, 0)},
    };
    // A fixed seed makes the random sideways shifts the same on repeated runs.
    engine::Random::Seed(7);
    for (const Case& c : cases) {
        SmallBattle battle;
        battle.UseTemplates();
        Data& hall = FinishedHall(battle, Vector3(10, 0, 10)); // size 1.5: sides 2.5 away
        for (Vector2 cell : c.blocked)
            battle.walkGrid.Set(static_cast<int>(cell.x), static_cast<int>(cell.y), true);
        SCOPED_TRACE(c.blocked.size());
        for (int draw = 0; draw < 20; ++draw) {
            const Vector3 offset = hall.fabrication->Position() - c.side;
            // The dot product with a unit axis takes out the sideways part; what is left must be
            // zero. For a spot at (10.3, 0, 7.5) on the back side, offset is (0.3, 0, 0), shift is
            // 0.3 and the rest is 0.
            const float shift = glm::dot(offset, c.along);
            EXPECT_LT(glm::length(offset - shift * c.along), 1e-5f);
            EXPECT_LE(std::abs(shift), 0.5f);
        }
    }
}

TEST(CreationTest, SelectionRingLiesUnderTheEntityScaledToItsSize)
{
    SmallBattle battle;
    battle.UseTemplates();
    const GameObject& ring = *battle.templates.Find("Ring");
    Data& unit = Creation::UnitNew(battle.race.unit[SmallBattle::archer], battle.user, Vector3(5, 0, 5));
    Data& hall = FinishedHall(battle, Vector3(10, 0, 10));
    struct Case
    {
        Data& entity;
        float scale; // a building's ring is drawn at 0.8 of its size
    };
    // The archer's ring takes its size of 0.3 unchanged; the hall's is 1.5 x 0.8 = 1.2.
    for (const Case& c : {Case{unit, 0.3f}, Case{hall, 1.2f}}) {
        Creation::ArmySelectionSpriteNew(c.entity, ring);
        ASSERT_TRUE(c.entity.selectionSprite);
        const GameObject& placed = *c.entity.selectionSprite;
        EXPECT_EQ(placed.name, "Ring");
        EXPECT_EQ(placed.parent(), &c.entity.gameObject());
        EXPECT_NEAR(glm::distance(placed.localScale, Vector3(c.scale)), 0.0f, 1e-5f);
        const Vector3 at = c.entity.Position();
        EXPECT_NEAR(glm::distance(placed.position(), Vector3(at.x, 0.01f, at.z)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(placed.up(), ring.up()), 0.0f, 1e-5f); // flat on the ground, like the template
    }
}
