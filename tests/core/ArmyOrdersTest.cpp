#include "core/Contender.h"

#include "core/Data.h"
#include "core/Extends.h"
#include "core/Hero.h"
#include "core/Unit.h"
#include "core/Waypoint.h"
#include "engine/GameObject.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace
{
float Ground(Vector3 a, Vector2 b)
{
    return glm::length(Vector2(a.x - b.x, a.z - b.y));
}

// Footmen march in formation class 0, archers in class 1 and the hero in class 2.
class ArmyOrdersTest : public ::testing::Test
{
protected:
    ArmyOrdersTest()
    {
        battle.race.unit[SmallBattle::archer].formationPosition = 1;
        battle.race.hero[0].formationPosition = 2;
    }

    Data& Footman(Vector3 at) { return battle.MakeUnit(battle.user, SmallBattle::footman, at); }
    Data& Archer(Vector3 at) { return battle.MakeUnit(battle.user, SmallBattle::archer, at); }

    void Select(const std::vector<Data*>& units)
    {
        std::vector<engine::Ref<Data>> picked;
        for (Data* unit : units)
            picked.emplace_back(unit);
        battle.user.ArmySelection(picked);
    }

    void ExpectAt(const Data& unit, Vector2 point, const char* what) const
    {
        EXPECT_FALSE(unit.movement->move) << what;
        EXPECT_LT(Ground(unit.Position(), point), 0.02f) << what << " stands at " << unit.Position().x << ", " << unit.Position().z;
    }

    SmallBattle battle;
};

TEST_F(ArmyOrdersTest, FormationLaysClassesOutInRowsInArmyOrder)
{
    struct Case
    {
        const char* what;
        std::vector<int> classes; // 0 footman, 1 archer, 2 hero, in army order
        std::vector<Vector2> slots;
    };
    const std::vector<Case> cases{
        {"three in front, five behind in two rows",
         {0, 1, 0, 1, 1, 0, 1, 1},
         {{0, -1}, {1, -1.5f}, {0, 0}, {1, -0.5f}, {1, 0.5f}, {0, 1}, {1, 1.5f}, {2, -1.5f}}},
        {"an empty front class takes no row", {1, 1}, {{0, -0.5f}, {0, 0.5f}}},
        {"one unit on the march line", {2}, {{0, 0}}},
        {"nine in front push the rear class back two rows",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {{0, -1.5f}, {0, -0.5f}, {0, 0.5f}, {0, 1.5f}, {1, -1.5f}, {1, -0.5f}, {1, 0.5f}, {1, 1.5f}, {2, -1.5f}, {3, 0}}},
    };
    float z = 0.0f;
    for (const Case& test : cases) {
        std::vector<Data*> units;
        for (int type : test.classes) {
            const Vector3 at(5.0f, 0.0f, z += 0.5f);
            units.push_back(type == 2 ? &battle.MakeHero(battle.user, at) : &battle.MakeUnit(battle.user, type, at));
        }
        Select(units);
        EXPECT_TRUE(battle.user.formation.empty()) << test.what; // a new selection is laid out at its first march
        battle.user.FormationCreate();
        EXPECT_EQ(battle.user.formation, test.slots) << test.what;
    }
}

TEST_F(ArmyOrdersTest, FormationFacesAlongTheLastLegOfThePath)
{
    Vector2 down(0.0f);
    Vector2 right(0.0f);
    // Without a leg the frame stands at the start: marching towards +z, left is -x.
    Contender::FormationDirection(Vector3(10, 0, 10), Vector3(10, 0, 15), down, right, 1);
    EXPECT_EQ(down, Vector2(-1, 0));
    EXPECT_EQ(right, Vector2(0, -1));
    // With a path of two points the frame stands on the first of them.
    battle.grid.path = {Vector2(3, 4), Vector2(7, 4)};
    Contender::FormationDirection(Vector3(30, 0, 30), Vector3(7, 0, 4), down, right, 2);
    EXPECT_EQ(down, Vector2(0, 1));
    EXPECT_EQ(right, Vector2(-1, 0));
    // A target above the origin shortens `right` but keeps `down` a unit vector.
    Contender::FormationDirection(Vector3(0, 0, 0), Vector3(3, 4, 0), down, right, 1);
    EXPECT_NEAR(right.x, -0.6f, 1e-6f);
    EXPECT_NEAR(glm::length(down), 1.0f, 1e-6f);
    // A target on the origin itself faces +z instead of giving no direction at all.
    Contender::FormationDirection(Vector3(5, 0, 5), Vector3(5, 0, 5), down, right, 1);
    EXPECT_EQ(down, Vector2(-1, 0));
    EXPECT_EQ(right, Vector2(0, -1));
}

TEST_F(ArmyOrdersTest, MarchBringsEveryUnitToItsSlotBehindThePoint)
{
    // The nearest unit stands straight south of the point, so the march heads +z: rows step
    // back along -z and offsets run along -x.
    std::vector<Data*> units{&Footman({25, 0, 8}), &Archer({20, 0, 5}), &Footman({22, 0, 4}), &Archer({28, 0, 5}),
                             &Archer({30, 0, 3}), &Footman({26, 0, 2}), &Archer({18, 0, 6}), &Archer({24, 0, 3})};
    Select(units);
    const std::uint32_t before = units[0]->orderId;
    battle.user.ArmyMarch(Vector3(25, 0, 20), false);
    EXPECT_EQ(units[0]->orderId, before + 1);
    EXPECT_FALSE(units[0]->movement->attackPriority); // a plain march passes enemies by
    EXPECT_TRUE(battle.grid.path.empty());
    battle.Run(15.0f);
    const std::vector<Vector2> slots{{26, 20}, {26.5f, 19}, {25, 20}, {25.5f, 19}, {24.5f, 19}, {24, 20}, {23.5f, 19}, {26.5f, 18}};
    for (std::size_t k = 0; k < units.size(); ++k)
        ExpectAt(*units[k], slots[k], "unit in army order");

    // One unit fewer: the next march lays the army out again.
    battle.user.ArmyUnitDeselect(*units[7]->movement);
    battle.user.ArmyMarch(Vector3(25, 0, 30), true);
    EXPECT_EQ(battle.user.formation.size(), 7u);
    EXPECT_EQ(battle.user.formation[1], Vector2(1, -1.5f));
    EXPECT_TRUE(units[0]->movement->attackPriority);
}

TEST_F(ArmyOrdersTest, SlotOutsideTheMapSendsItsUnitToThePointItself)
{
    // Marching towards -x along the map's edge z = 0: the third slot falls at z = -1.
    std::vector<Data*> units{&Footman({8, 0, 0}), &Footman({9, 0, 1}), &Footman({10, 0, 2})};
    Select(units);
    battle.user.ArmyMarch(Vector3(0, 0, 0), false);
    battle.Run(8.0f);
    ExpectAt(*units[0], Vector2(0, 1), "first slot");
    ExpectAt(*units[1], Vector2(0, 0), "second slot");
    ExpectAt(*units[2], Vector2(0, 0), "slot off the map");
}

TEST_F(ArmyOrdersTest, MarchToAPointNoPathReachesMovesNobody)
{
    // A walled pen around (30, 30); the cell (10, 30) is blocked.
    for (int i = 27; i <= 33; ++i) {
        battle.walkGrid.Set(i, 27, true);
        battle.walkGrid.Set(i, 33, true);
        battle.walkGrid.Set(27, i, true);
        battle.walkGrid.Set(33, i, true);
    }
    battle.walkGrid.Set(10, 30, true);
    std::vector<Data*> units{&Footman({5, 0, 5}), &Archer({6, 0, 5})};
    Select(units);
    const std::uint32_t before = units[0]->orderId;
    for (const Vector3 point : {Vector3(30, 0, 30), Vector3(10, 0, 30), Vector3(-3, 0, 10), Vector3(10, 0, 45)}) {
        battle.user.ArmyMarch(point, true);
        for (const Data* unit : units)
            EXPECT_FALSE(unit->movement->move) << point.x << ", " << point.z;
        EXPECT_EQ(units[0]->orderId, before);
    }
    battle.Run(1.0f);
    EXPECT_EQ(units[0]->Position(), Vector3(5, 0, 5));
}

// Buildings raised around a unit wall it in: the unit nearest the point then has no way
// there, and the group path is searched from the nearest one that has.
TEST_F(ArmyOrdersTest, AUnitWalledInNearThePointDoesNotHoldTheArmyBack)
{
    for (int i = 24; i <= 26; ++i)
        for (int j = 24; j <= 26; ++j)
            battle.walkGrid.Set(i, j, i != 25 || j != 25);
    Data& penned = Footman({25, 0, 25});
    Data& free = Footman({5, 0, 5});
    const Vector2 point(30, 30);
    Select({&penned});
    EXPECT_FALSE(battle.user.ArmyMarch(Extends::ToVector3(point), false)) << "nobody has a way there";
    EXPECT_FALSE(penned.movement->move);

    Select({&penned, &free});
    EXPECT_TRUE(battle.user.ArmyMarch(Extends::ToVector3(point), false));
    EXPECT_TRUE(free.movement->move);
    battle.Run(20.0f);
    EXPECT_LT(Ground(free.Position(), point), 1.5f);
}

TEST_F(ArmyOrdersTest, AttackOrderTargetsTheEntityAndFlyersAreFollowedByGroundFighters)
{
    battle.race.hero[0].fly = true;
    battle.race.unit[SmallBattle::archer].attackAir = true;
    Data& footman = Footman({5, 0, 5});
    Data& archer = Archer({6, 0, 5});
    Data& walker = battle.MakeUnit(battle.computer, SmallBattle::footman, Vector3(12, 0, 5));
    Data& flyer = battle.MakeHero(battle.computer, Vector3(12, 0, 10));
    Select({&footman, &archer});

    battle.user.ArmyAttack(walker.gameObject());
    for (const Data* unit : {&footman, &archer}) {
        EXPECT_EQ(unit->attack->target.Get(), &walker);
        EXPECT_TRUE(unit->attack->targetChoosen);
    }

    battle.user.ArmyAttack(flyer.gameObject());
    EXPECT_EQ(archer.attack->target.Get(), &flyer);
    EXPECT_EQ(footman.movement->objectFollow.Get(), flyer.movement.Get());
    EXPECT_TRUE(footman.movement->followAttack);
}

TEST_F(ArmyOrdersTest, FollowersReplanAsTheLeaderMovesOn)
{
    Data& leader = Footman({30, 0, 5});
    std::vector<Data*> followers{&Footman({5, 0, 5}), &Archer({5, 0, 7})};
    Select(followers);
    battle.user.ArmyFollow(leader.gameObject());
    const std::vector<Vector2> route{{30, 20}, {10, 30}};
    leader.movement->MovementStart(route, false, nullptr, false);
    battle.Run(40.0f);
    ASSERT_FALSE(leader.movement->move);
    for (const Data* follower : followers) {
        EXPECT_EQ(follower->movement->objectFollow.Get(), leader.movement.Get());
        EXPECT_LT(Ground(follower->Position(), Vector2(10, 30)), 2.5f) << "follower at " << follower->Position().x << ", " << follower->Position().z;
    }
}

TEST_F(ArmyOrdersTest, NewUnitGoesToTheRallyPoint)
{
    Data& idle = Footman({5, 0, 5});
    battle.user.WaypointUnit(idle); // no rally point: nothing happens
    EXPECT_FALSE(idle.movement->move);

    battle.user.WaypointSet(Waypoint(Vector3(20, 0, 12), nullptr));
    Data& recruit = Footman({5, 0, 5});
    battle.user.WaypointUnit(recruit);
    EXPECT_TRUE(recruit.movement->attackPriority); // it fights on its way
    EXPECT_EQ(recruit.movement->objectFollow.Get(), nullptr);
    battle.Run(10.0f);
    ExpectAt(recruit, Vector2(20, 12), "recruit");

    // A rally point on a unit: the next recruit follows that unit.
    Data& guide = Archer({30, 0, 30});
    battle.user.WaypointSet(Waypoint(guide.Position(), guide.movement));
    Data& second = Footman({5, 0, 5});
    battle.user.WaypointUnit(second);
    EXPECT_EQ(second.movement->objectFollow.Get(), guide.movement.Get());
    EXPECT_TRUE(second.movement->followAttack);

    // The unit has gone: the next one walks to the place stored with the rally point.
    engine::GameObject::DestroyImmediate(guide.gameObject());
    Data& third = Footman({5, 0, 5});
    battle.user.WaypointUnit(third);
    battle.Run(20.0f);
    ExpectAt(third, Vector2(30, 30), "third recruit");

    battle.user.WaypointSet(std::nullopt);
    Data& fourth = Footman({5, 0, 5});
    battle.user.WaypointUnit(fourth);
    EXPECT_FALSE(fourth.movement->move);
}
}
