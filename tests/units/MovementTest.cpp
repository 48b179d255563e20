/*
 * Drives units through a simulated battle step by step and checks how they walk, stop, push,
 * follow and give way to fights. The fixture seeds the random numbers, turns physics on and makes
 * walkers; a test then gives an order through MovementStart or FollowStart, advances with RunSteps
 * and reads the unit's position, clip, mass and flags. A walk moves 0.05 a step at 50 steps a
 * second, and most of the expected step counts come from that. The follow tests notice a new leg
 * by the change of the unit's mass, and the crowd test builds its own battles with a wall and a
 * gap.
 */
#include "units/Movement.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Unit.h"
#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using engine::GameObject;

// Distance over the ground only; a difference in height does not count.
float Ground(Vector3 a, Vector3 b)
{
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// Moves its unit in Update, which runs before the late per-frame logic.
class Teleporter : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Teleporter>& c) { c.Name("MovementTestTeleporter"); }
    // One unit along x in each frame, far more than a walking step, so anything that read the
    // position before this ran would be visibly behind.
    void Update() override { gameObject().SetPosition(gameObject().position() + Vector3(1.0f, 0.0f, 0.0f)); }
};

// Each test gets a fresh battle. It is a member and so is built before the constructor's body
// runs; the seed is set after that but before a test makes its first unit, which keeps the random
// draws the same from run to run.
class MovementTest : public ::testing::Test
{
protected:
    MovementTest()
    {
        engine::Random::Seed(7);
        battle.PhysicsOn();
    }

    // A footman of the user's side that has lived one frame, so its clips have started.
    Movement& Walker(Vector3 at, bool flying = false)
    {
        Data& data = battle.MakeWalker(battle.user, SmallBattle::footman, at, flying);
        battle.RunSteps(1);
        return *data.movement;
    }

    static const std::string& Clip(const Movement& movement) { return movement.animation->clip(); }
    // 1 while the unit stands; a walk replaces it with a value from 0 to 100, drawn anew for each
    // leg.
    static float Mass(const Movement& movement) { return movement.rigidbody->mass; }

    // Steps until the unit stops walking; answers how many it took, or `limit` + 1.
    int StepsToArrive(const Movement& movement, int limit)
    {
        // The check comes after the step, so the count includes the step that noticed the arrival.
        // A result of `limit` + 1 cannot be confused with an arrival on the last step allowed.
        for (int step = 1; step <= limit; ++step) {
            battle.RunSteps(1);
            if (!movement.move)
                return step;
        }
        return limit + 1;
    }

    SmallBattle battle;
};

TEST_F(MovementTest, WalksItsSpeedEveryStepAndStopsWithinArrivalOfTheGoal)
{
    // Both kinds of order must walk alike. Only attackPriority differs on the way, and it is true
    // again after the arrival in either case.
    for (const bool attackMove : {false, true}) {
        Movement& unit = Walker({5.0f, 0.0f, 10.0f});
        const std::vector<Vector2> path{{15.0f, 10.0f}};
        unit.MovementStart(path, attackMove, nullptr, false);
        EXPECT_EQ(unit.attackPriority, attackMove);
        // The path has a single point, which is the goal, so the tight arrival distance applies
        // from the start.
        EXPECT_FLOAT_EQ(unit.requirementDistance, 0.01f);
        EXPECT_GE(Mass(unit), 0.0f);
        EXPECT_LE(Mass(unit), 100.0f);

        // 0.05 per step, 50 steps a second: 2.5 cells a second, facing the goal.
        battle.RunSteps(50);
        // 50 steps of 0.05 are 2.5 cells, from 5 to 7.5.
        EXPECT_NEAR(unit.gameObject().position().x, 7.5f, 1e-4f);
        EXPECT_NEAR(unit.gameObject().forward().x, 1.0f, 1e-5f);
        EXPECT_EQ(Clip(unit), "walk");
        EXPECT_TRUE(unit.move);

        // 200 steps cover the 10 cells; the next one sees the unit has arrived.
        battle.RunSteps(150);
        EXPECT_TRUE(unit.move);
        // Arrival is tested before moving on, so the walk needs this 201st step to end although
        // the unit already stands on the goal.
        battle.RunSteps(1);
        EXPECT_FALSE(unit.move);
        EXPECT_LT(glm::distance(unit.gameObject().position(), Vector3(15.0f, 0.0f, 10.0f)), 0.01f);
        EXPECT_EQ(Clip(unit), "stand");
        EXPECT_EQ(Mass(unit), 1.0f);
        EXPECT_TRUE(unit.attackPriority);
        EXPECT_TRUE(unit.path.empty());

        const Vector3 rest = unit.gameObject().position();
        battle.RunSteps(20);
        EXPECT_EQ(unit.gameObject().position(), rest);
        // The first unit rests on the goal of the second pass and would be in the way there.
        GameObject::DestroyImmediate(unit.gameObject());
    }
}

TEST_F(MovementTest, WaypointsCountAsReachedLooselyAndOnlyTheGoalTightly)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    const Vector3 corner(10.0f, 0.0f, 10.0f);
    const Vector3 goal(10.0f, 0.0f, 15.0f);
    unit.MovementStart(std::vector<Vector2>{{10.0f, 10.0f}, {10.0f, 15.0f}}, true, nullptr, false);
    // Another waypoint follows the current one, so the loose distance is in force.
    EXPECT_FLOAT_EQ(unit.requirementDistance, 0.21f);
    EXPECT_EQ(unit.path.size(), 1u) << "the current waypoint is taken off the list";

    float nearestToCorner = 100.0f;
    // The time limit ends the loop if the unit never arrives; the next check then fails instead of
    // the test hanging.
    while (unit.move && engine::Time::time() < 10.0f) {
        battle.RunSteps(1);
        nearestToCorner = std::min(nearestToCorner, glm::distance(unit.gameObject().position(), corner));
    }
    EXPECT_FALSE(unit.move);
    // Coming in along x the distance shrinks by 0.05 a step, 0.25 and then 0.20. That is already
    // under 0.21, so the unit turns there and hardly gets closer to the corner.
    EXPECT_GT(nearestToCorner, 0.15f) << "the corner is cut";
    EXPECT_LT(nearestToCorner, 0.21f);
    EXPECT_LT(glm::distance(unit.gameObject().position(), goal), 0.01f);
    EXPECT_NEAR(unit.gameObject().forward().z, 1.0f, 1e-3f) << "turned along the second leg";
}

TEST_F(MovementTest, MovementEndStopsAtOnce)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    unit.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}, {15.0f, 20.0f}}, false, nullptr, false);
    battle.RunSteps(30);
    // The unit is still on its first leg, 1.5 cells along, with a second waypoint waiting. Both
    // the leg and the rest of the path are dropped, and attackPriority goes back to true although
    // the order had set it to false.
    unit.MovementEnd();
    EXPECT_FALSE(unit.move);
    EXPECT_TRUE(unit.path.empty());
    EXPECT_EQ(Clip(unit), "stand");
    EXPECT_EQ(Mass(unit), 1.0f);
    EXPECT_TRUE(unit.attackPriority);
    const Vector3 stop = unit.gameObject().position();
    battle.RunSteps(10);
    EXPECT_EQ(unit.gameObject().position(), stop);
}

TEST_F(MovementTest, AWalkReusesThePathStorageOfTheLastOne)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    unit.MovementStart(std::vector<Vector2>{{6.0f, 10.0f}, {7.0f, 10.0f}, {8.0f, 10.0f}, {9.0f, 10.0f}}, true, nullptr, false);
    // The same address later means the same buffer: a walk has to fill the existing vector instead
    // of putting a new one in its place. The later paths have fewer points than this one, so the
    // buffer never has to grow.
    const Vector2* storage = unit.path.data();
    battle.RunSteps(5);
    unit.MovementStart(std::vector<Vector2>{{5.0f, 12.0f}, {5.0f, 14.0f}}, true, nullptr, false);
    EXPECT_EQ(unit.path.data(), storage);
    // Ending a walk empties the path but must not give its memory back.
    unit.MovementEnd();
    unit.MovementStart(std::vector<Vector2>{{5.0f, 12.0f}, {5.0f, 14.0f}, {5.0f, 16.0f}}, true, nullptr, true);
    EXPECT_EQ(unit.path.data(), storage);
}

TEST_F(MovementTest, AnEmptyPathIsIgnored)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    unit.MovementStart(std::vector<Vector2>{}, false, nullptr, false);
    // The call changes nothing at all: false was passed for the attack-move, yet attackPriority
    // stays true.
    EXPECT_FALSE(unit.move);
    EXPECT_TRUE(unit.attackPriority);

    unit.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}}, true, nullptr, false);
    battle.RunSteps(10);
    unit.MovementStart(std::vector<Vector2>{}, true, nullptr, true);
    // A walk under way also goes on to its old target when an empty path arrives.
    EXPECT_TRUE(unit.move);
    EXPECT_EQ(unit.target, Vector3(15.0f, 0.0f, 10.0f));
}

TEST_F(MovementTest, IsFreeOnlyWhenNeitherWalkingNorHoldingATarget)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    Data& enemy = battle.MakeUnit(battle.computer, SmallBattle::footman, {20.0f, 0.0f, 20.0f});
    EXPECT_TRUE(unit.IsFree());

    unit.MovementStart(std::vector<Vector2>{{6.0f, 10.0f}}, true, nullptr, false);
    EXPECT_FALSE(unit.IsFree()) << "walking";
    // One cell takes 20 steps and one more to notice the arrival, so 25 leave a little room.
    battle.RunSteps(25);
    EXPECT_TRUE(unit.IsFree()) << "arrived";

    unit.attack->target = enemy;
    EXPECT_FALSE(unit.IsFree()) << "holding a target";
    // Nobody clears the target by hand. The reference itself turns empty when the object is
    // destroyed, and IsFree has to see that.
    GameObject::DestroyImmediate(enemy.gameObject());
    EXPECT_TRUE(unit.IsFree()) << "the target is gone";
}

TEST_F(MovementTest, APlainMoveBreaksAFightAndAnAttackMoveLeavesItAlone)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    Data& enemy = battle.MakeUnit(battle.computer, SmallBattle::footman, {6.0f, 0.0f, 10.0f});
    // The fight is set up by hand, so the result depends only on how MovementStart treats these
    // three fields.
    unit.attack->attack = true;
    unit.attack->target = enemy;
    unit.attack->targetChoosen = true;

    unit.MovementStart(std::vector<Vector2>{{5.0f, 15.0f}}, true, nullptr, false);
    EXPECT_FALSE(unit.move) << "an attack-move order does not interrupt a fight";
    EXPECT_TRUE(unit.attack->target == &enemy);

    // The last argument marks a walk that belongs to the fight. With it the same attack-move is
    // accepted, and the chosen target is kept.
    unit.MovementStart(std::vector<Vector2>{{5.0f, 15.0f}}, true, nullptr, true);
    EXPECT_TRUE(unit.move) << "closing in is the fight's own walk";
    EXPECT_TRUE(unit.attack->targetChoosen);

    // A plain move wins over the fight: it clears the attack, the target and the choice, then
    // walks with attackPriority off.
    unit.MovementStart(std::vector<Vector2>{{5.0f, 15.0f}}, false, nullptr, false);
    EXPECT_TRUE(unit.move);
    EXPECT_FALSE(unit.attack->attack);
    EXPECT_FALSE(unit.attack->target);
    EXPECT_FALSE(unit.attack->targetChoosen);
    EXPECT_FALSE(unit.attackPriority);
}

TEST_F(MovementTest, TheHealthBarFollowsTheUnitAfterTheFramesOtherLogic)
{
    // Set on the type before the unit and its bar are made.
    battle.race.unit[SmallBattle::footman].healthBarPosition = Vector3(-0.3f, 1.5f, 0.0f);
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    const GameObject& bar = *unit.data->healthBar;
    unit.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}}, true, nullptr, false);
    battle.RunSteps(7);
    EXPECT_EQ(bar.position(), unit.gameObject().position() + Vector3(-0.3f, 1.5f, 0.0f));

    // The teleporter shifts the unit in Update, after the point where a bar placed too early would
    // have been set. Such a bar would lag a whole unit; this one must still match exactly in the
    // same frame.
    unit.gameObject().AddComponent<Teleporter>();
    battle.RunSteps(1);
    EXPECT_EQ(bar.position(), unit.gameObject().position() + Vector3(-0.3f, 1.5f, 0.0f));
}

TEST_F(MovementTest, SpeedChangesScaleTheStepAndTheWalkClipAndUndoExactly)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    // The value is the part taken away: 0.3 leaves a factor of 1 - 0.3 = 0.7. The walk clip slows
    // with the step so that the feet match the ground, while the standing clip keeps its pace.
    unit.SpeedChangeEnable(0.3f);
    EXPECT_FLOAT_EQ(unit.speedMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(unit.animation->Speed("walk"), 0.7f);
    EXPECT_FLOAT_EQ(unit.animation->Speed("stand"), 1.0f);
    unit.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}}, true, nullptr, false);
    battle.RunSteps(20);
    // 20 steps of 0.7 * 0.05 make 0.7, so x goes from 5 to 5.7.
    EXPECT_NEAR(unit.gameObject().position().x, 5.0f + 20 * 0.7f * 0.05f, 1e-4f);

    unit.SpeedChangeEnable(0.5f); // stacks by multiplication
    EXPECT_FLOAT_EQ(unit.speedMultiplier, 0.35f);
    // Undone in the order they were applied, not in reverse: each call takes out its own factor,
    // from 0.35 to 0.5 and then to 1.
    unit.SpeedChangeDisable(0.3f);
    unit.SpeedChangeDisable(0.5f);
    EXPECT_FLOAT_EQ(unit.speedMultiplier, 1.0f);

    // Compared exactly, not nearly. Undoing a factor in floats can leave a tiny rest, and over
    // many slowdowns such rests would add up to a lasting change of speed. The negative value is a
    // speed-up, a factor of 1.5.
    for (const float value : {0.1f, 0.25f, 0.3f, 0.5f, 0.75f, 0.9f, -0.5f}) {
        unit.speedMultiplier = 1.0f;
        unit.SpeedChangeEnable(value);
        unit.SpeedChangeDisable(value);
        EXPECT_EQ(unit.speedMultiplier, 1.0f) << value;
        EXPECT_EQ(unit.animation->Speed("walk"), 1.0f) << value;
    }
}

TEST_F(MovementTest, TheAttackClipTakesTheAttacksSpeed)
{
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    // Setting the field alone is not what is tested: AnimationAttackSpeed carries it over to the
    // clip, and the walk clip must not change with it.
    unit.attack->speedMultiplier = 1.25f;
    unit.AnimationAttackSpeed();
    EXPECT_FLOAT_EQ(unit.animation->Speed("attack"), 1.25f);
    EXPECT_FLOAT_EQ(unit.animation->Speed("walk"), 1.0f);
}

TEST_F(MovementTest, UnitsWalkingIntoEachOtherArePushedApartAndBothArrive)
{
    Movement& east = Walker({5.0f, 0.0f, 10.0f});
    // The two lines are 0.3 apart, less than the 0.5 the bodies must keep between them, so the
    // units cannot pass without one leaving its line.
    Movement& west = Walker({15.0f, 0.0f, 10.3f});
    const Vector3 eastGoal(15.0f, 0.0f, 10.0f);
    const Vector3 westGoal(5.0f, 0.0f, 10.3f);
    east.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}}, true, nullptr, false);
    west.MovementStart(std::vector<Vector2>{{5.0f, 10.3f}}, true, nullptr, false);

    float closest = 100.0f;
    float shoved = 0.0f;
    // An undisturbed walk takes about 200 steps; the limit of 600 leaves time for the pushing and
    // for the way back to the line.
    for (int step = 0; step < 600 && (east.move || west.move); ++step) {
        battle.RunSteps(1);
        closest = std::min(closest, Ground(east.gameObject().position(), west.gameObject().position()));
        // Each unit is measured against its own line, and the largest deviation of either is kept.
        shoved = std::max({shoved, std::abs(east.gameObject().position().z - 10.0f), std::abs(west.gameObject().position().z - 10.3f)});
    }
    EXPECT_GT(closest, 0.5f) << "the bodies did not pass through each other";
    EXPECT_GT(shoved, 0.1f) << "somebody was shoved off the line";
    EXPECT_FALSE(east.move);
    EXPECT_FALSE(west.move);
    EXPECT_LT(glm::distance(east.gameObject().position(), eastGoal), 0.01f);
    EXPECT_LT(glm::distance(west.gameObject().position(), westGoal), 0.01f);
}

// Its goal lies behind a wall the walk grid does not know: pushing against it for good, the
// unit would never stand idle again (and a computer side waits for idle armies). Each search
// from where it stands leads it into the wall again; after the last one it stops.
TEST_F(MovementTest, AUnitThatGetsNoNearerItsWaypointStopsWhereItIs)
{
    GameObject& wall = battle.scene.CreateObject("Wall");
    // The wall exists only as a collider. The walk grid is left as it was, so every new search
    // goes straight through the wall again.
    wall.layer = SmallBattle::groundLayer;
    wall.SetPosition({10.0f, 0.0f, 10.0f});
    wall.AddComponent<engine::BoxCollider>().size = Vector3(1.0f, 2.0f, 8.0f);
    Movement& unit = Walker({5.0f, 0.0f, 10.0f});
    unit.MovementStart(std::vector<Vector2>{{12.0f, 10.0f}, {15.0f, 10.0f}}, true, nullptr, false);

    // 4.2 cells to the wall's face at the footman's speed, then a second of pushing before
    // each search and after the last.
    const int reachWall = static_cast<int>(4.2f / unit.speed);
    const int pushing = (Movement::stallReplans + 1) * Movement::stallSteps;
    const int steps = StepsToArrive(unit, 800);
    EXPECT_GE(steps, reachWall + pushing);
    // One more stall period is allowed, since the count of steps without progress need not begin
    // exactly at the wall.
    EXPECT_LE(steps, reachWall + pushing + Movement::stallSteps);
    EXPECT_TRUE(unit.IsFree());
    EXPECT_EQ(Clip(unit), "stand");
    EXPECT_LT(unit.gameObject().position().x, 9.5f - 0.3f) << "it stayed on its side of the wall";
}

// A wall across the field, in the walk grid and in the physics world, with a one-cell gap;
// sixteen footmen in a block before it are marched through. Answers how many stand within
// `near` of the march point after `seconds`.
int ArrivedThroughAGap(unsigned seed, float seconds, float near)
{
    // Seeded afresh for each call, so a failing seed can be run again alone with the same result.
    engine::Random::Seed(seed);
    SmallBattle battle;
    battle.PhysicsOn();
    constexpr int wallX = 20;
    constexpr int gapZ = 20;
    // Closes the whole column of cells but one. The colliders below must leave the same opening,
    // or searched paths would lead into a wall.
    for (int z = 0; z < battle.walkGrid.Height(); ++z)
        if (z != gapZ)
            battle.walkGrid.Set(wallX, z, true);
    const auto wallPiece = [&battle](float fromZ, float toZ) {
        GameObject& piece = battle.scene.CreateObject("Wall");
        piece.layer = SmallBattle::groundLayer;
        piece.SetPosition({static_cast<float>(wallX), 0.0f, (fromZ + toZ) * 0.5f});
        piece.AddComponent<engine::BoxCollider>().size = Vector3(1.0f, 2.0f, toZ - fromZ);
    };
    // A cell reaches half a unit to either side of its number, so the wall ends at 19.5 and starts
    // again at 20.5, which leaves exactly cell 20 open. This piece is 20 long with its centre at
    // 9.5.
    wallPiece(-0.5f, gapZ - 0.5f);
    wallPiece(gapZ + 0.5f, static_cast<float>(battle.walkGrid.Height()) - 0.5f);
    // Four columns by four rows, x from 8 to 11 and z from 14 to 17, well before the wall. The
    // references turn empty if a unit is destroyed, and the count at the end skips such units.
    std::vector<engine::Ref<Data>> block;
    for (int i = 0; i < 16; ++i)
        block.emplace_back(&battle.MakeWalker(battle.user, SmallBattle::footman, {8.0f + static_cast<float>(i % 4), 0.0f, 14.0f + static_cast<float>(i / 4)}));
    battle.RunSteps(1);
    // The march goes to the selected army, so the selection has to come first.
    battle.user.ArmySelection(block);
    const Vector3 point(32.0f, 0.0f, 20.0f);
    battle.user.ArmyMarch(point, false);
    battle.RunSteps(static_cast<int>(seconds / engine::Time::fixedDeltaTime));
    return static_cast<int>(std::count_if(block.begin(), block.end(), [&](const engine::Ref<Data>& unit) {
        return unit && Ground(unit->Position(), point) < near;
    }));
}

// Crowding before the gap, units are shoved off their line and wait their turn: every one of
// them still gets through and takes its place in the formation (four rows of four behind the
// point, so within 4 of it).
TEST(MovementCrowdTest, SixteenUnitsMarchedThroughAOneCellGapAllArrive)
{
    // Crowding depends on the random draws, so a single seed would prove little; the seed is named
    // when a count falls short.
    for (unsigned seed = 1; seed <= 6; ++seed)
        EXPECT_EQ(ArrivedThroughAGap(seed, 60.0f, 4.0f), 16) << "seed " << seed;
}

TEST_F(MovementTest, AFlyingUnitPassesOverAGroundUnitUntouched)
{
    Movement& flyer = Walker({5.0f, 0.0f, 10.0f}, true);
    Movement& stander = Walker({10.0f, 0.0f, 10.0f});
    flyer.MovementStart(std::vector<Vector2>{{15.0f, 10.0f}}, true, nullptr, false);
    // 200 steps for the 10 cells and one to notice the arrival, the same as on empty ground. Any
    // contact with the unit standing halfway would cost steps or move that unit.
    EXPECT_EQ(StepsToArrive(flyer, 400), 201);
    EXPECT_EQ(stander.gameObject().position(), Vector3(10.0f, 0.0f, 10.0f));
    EXPECT_LT(glm::distance(flyer.gameObject().position(), Vector3(15.0f, 0.0f, 10.0f)), 0.01f);
}

class MovementFollowTest : public MovementTest
{
protected:
    // Steps in which the follower started a new leg (every leg draws a new walking mass).
    std::vector<int> LegsOver(const Movement& follower, int steps)
    {
        std::vector<int> legs;
        float mass = Mass(follower);
        for (int step = 1; step <= steps; ++step) {
            battle.RunSteps(1);
            // A change to 1 is the unit coming to rest, not a leg. A leg already begun before the
            // call is not counted either, as its mass is the starting value.
            if (Mass(follower) != mass && Mass(follower) != 1.0f)
                legs.push_back(step);
            mass = Mass(follower);
        }
        return legs;
    }

    static void ExpectASecondApart(const std::vector<int>& legs)
    {
        // 50 steps are one second. With fewer than two legs there is nothing to compare, so
        // callers that need a minimum check the size themselves.
        for (std::size_t i = 1; i < legs.size(); ++i)
            EXPECT_GE(legs[i] - legs[i - 1], 50) << "legs in steps " << legs[i - 1] << " and " << legs[i];
    }
};

TEST_F(MovementFollowTest, AFollowerRePlansOnceASecondWhileTheLeaderIsFar)
{
    Movement& leader = Walker({5.0f, 0.0f, 20.0f});
    Movement& follower = Walker({5.0f, 0.0f, 14.0f});
    leader.MovementStart(std::vector<Vector2>{{35.0f, 20.0f}}, true, nullptr, false);
    const std::uint32_t order = follower.data->orderId;
    follower.FollowStart(leader, true);
    // Starting to follow counts as one new order, so the number rises by exactly one.
    EXPECT_EQ(follower.data->orderId, order + 1);
    EXPECT_TRUE(follower.move);
    EXPECT_TRUE(follower.objectFollow == &leader);
    EXPECT_TRUE(follower.attackPriority) << "an attack-follow walks its legs as attack-moves";

    const std::vector<int> legs = LegsOver(follower, 300);
    // 300 steps are 6 seconds. The leg begun by FollowStart itself is not in the list, which
    // leaves five or six re-plans.
    EXPECT_GE(legs.size(), 5u);
    EXPECT_LE(legs.size(), 6u);
    ExpectASecondApart(legs);
    EXPECT_LT(Ground(follower.gameObject().position(), leader.gameObject().position()), 4.0f) << "it kept up";
}

TEST_F(MovementFollowTest, AFollowerWaitsNearTheLeadersWaypointUntilItMovesOn)
{
    Movement& leader = Walker({12.0f, 0.0f, 10.0f});
    Movement& follower = Walker({5.0f, 0.0f, 10.0f});
    follower.FollowStart(leader, false);
    EXPECT_FALSE(follower.attackPriority);
    battle.RunSteps(250);
    EXPECT_FALSE(follower.move);
    // The leader stands at 12, so one unit short of it is 11.
    EXPECT_NEAR(Ground(follower.gameObject().position(), Vector3(11.0f, 0.0f, 10.0f)), 0.0f, 0.05f) << "one unit short";
    EXPECT_TRUE(follower.FollowNotFarEnough());

    // A new waypoint within 1.5 of the follower does not call it.
    leader.MovementStart(std::vector<Vector2>{{12.0f, 11.0f}}, true, nullptr, false);
    // The new waypoint is about 1.41 from the follower, under 1.5. 60 steps are more than a
    // second, so a re-plan would have had its chance.
    battle.RunSteps(60);
    EXPECT_FALSE(follower.move);

    leader.MovementStart(std::vector<Vector2>{{20.0f, 11.0f}}, true, nullptr, false);
    battle.RunSteps(2);
    EXPECT_TRUE(follower.move);
    battle.RunSteps(400);
    EXPECT_FALSE(follower.move);
    EXPECT_LT(Ground(follower.gameObject().position(), Vector3(19.0f, 0.0f, 11.0f)), 0.3f);
}

TEST_F(MovementFollowTest, FollowingItselfOrTheSameLeaderAgainChangesNothing)
{
    Movement& leader = Walker({12.0f, 0.0f, 10.0f});
    Movement& follower = Walker({5.0f, 0.0f, 10.0f});
    follower.FollowStart(follower, true);
    // Refused before anything is touched: no leader is set and the order number stays at 0.
    EXPECT_FALSE(follower.objectFollow);
    EXPECT_EQ(follower.data->orderId, 0u);

    follower.FollowStart(leader, true);
    const std::uint32_t order = follower.data->orderId;
    // The leader is already followed, so the new flag is ignored too and followAttack keeps its
    // first value.
    follower.FollowStart(leader, false);
    EXPECT_EQ(follower.data->orderId, order);
    EXPECT_TRUE(follower.followAttack);
}

TEST_F(MovementFollowTest, FollowingEndsWhenTheLeaderIsGoneOrAnOrderClearsIt)
{
    Movement& leader = Walker({25.0f, 0.0f, 10.0f});
    Movement& follower = Walker({5.0f, 0.0f, 10.0f});
    leader.MovementStart(std::vector<Vector2>{{35.0f, 10.0f}}, true, nullptr, false);
    follower.FollowStart(leader, true);
    battle.RunSteps(30);
    GameObject::DestroyImmediate(leader.gameObject());
    // The follower may finish the leg it is on, but with the leader destroyed no new one may
    // start.
    EXPECT_TRUE(LegsOver(follower, 200).empty());

    Movement& other = Walker({25.0f, 0.0f, 20.0f});
    other.MovementStart(std::vector<Vector2>{{35.0f, 20.0f}}, true, nullptr, false);
    follower.FollowStart(other, true);
    battle.RunSteps(10);
    follower.MovementStart(std::vector<Vector2>{{5.0f, 5.0f}}, false, nullptr, false);
    // An ordinary order drops the leader at once, while the leader itself is still walking.
    EXPECT_FALSE(follower.objectFollow);
    EXPECT_TRUE(LegsOver(follower, 200).empty());
}

TEST_F(MovementFollowTest, AFollowRightAfterAnOrderStillRePlansOnlyOnceASecond)
{
    Movement& leader = Walker({5.0f, 0.0f, 20.0f});
    Movement& follower = Walker({5.0f, 0.0f, 14.0f});
    leader.MovementStart(std::vector<Vector2>{{35.0f, 20.0f}}, true, nullptr, false);
    follower.FollowStart(leader, true);
    battle.RunSteps(15);
    follower.MovementStart(std::vector<Vector2>{{5.0f, 10.0f}}, false, nullptr, false);
    battle.RunSteps(10);
    // 25 steps after the first follow. If the first one's rhythm went on beside the second's, legs
    // would come about 25 steps apart; a single shared wait keeps them 50 apart.
    follower.FollowStart(leader, true);
    ExpectASecondApart(LegsOver(follower, 200));
}
}
