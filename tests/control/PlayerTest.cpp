/*
 * Drives the player's commands in a battle: placing and cancelling buildings, taps on entities,
 * selections and their groups, rally points and aimed capabilities. A placement starts with
 * CapabilityBeginning, which takes the price and puts up a ghost; CapabilityAction moves the ghost
 * to the tapped place and BuildEnd builds there or refuses, while CapabilityEnd cancels with a
 * refund. The small tests share the PlayerTest fixture, which fills the static Info for one battle
 * and clears it afterwards. The final test repeats a placement in the shipped battle for two
 * races.
 */
#include "control/Player.h"

#include "app/BattleOptions.h"
#include "app/BattleScene.h"
#include "control/UI.h"
#include "core/ArmyGroup.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/General.h"
#include "core/Info.h"
#include "core/Controller.h"
#include "core/Map.h"
#include "core/Race.h"
#include "core/Upgrade.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/LayerMask.h"
#include "engine/RaycastHit.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UIText.h"
#include "support/ShippedBattle.h"
#include "support/SmallBattle.h"
#include "units/Attack.h"
#include "units/FogOfWar.h"
#include "units/Grid.h"
#include "units/Movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using engine::GameObject;
using Cell = std::pair<int, int>;

// House puts buildings on this layer and the constructor builds the layerBuilding mask from it;
// the two must agree, or selection by mask would miss the buildings.
constexpr int buildingLayer = 10;
// Tile colours are compared with these two for exact equality, so a change to the colours the
// placement paints has to be made here as well.
const engine::Colour green(0.2f, 0.8f, 0.2f, 0.5f);
const engine::Colour red(0.8f, 0.2f, 0.2f, 0.5f);

// Rounding rather than cutting off keeps a small float error from moving a tile to its neighbour:
// 10.9999 gives cell 11, where a bare cast would give 10.
Cell CellOf(Vector3 position)
{
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.z))};
}

// The user's side of a SmallBattle with the game's templates, a physics world, the layer masks
// of the binding, a selection ring, the real placement tester and a rally marker, plus an ally
// (side 2 on the user's team). Resources are plenty unless a test says otherwise.
class PlayerTest : public ::testing::Test
{
public:
    // The set-up stands here and not in SetUp because the table tests declare fixtures of their
    // own as local variables. Those run the constructor and destructor, but gtest calls SetUp just
    // on the fixtures it runs itself.
    PlayerTest()
        : user(battle.user),
          player(*battle.user.player),
          farm(battle.race.building[SmallBattle::farm]),
          hall(battle.race.building[SmallBattle::hall])
    {
        battle.PhysicsOn();
        battle.UseTemplates();
        General& general = battle.scene.CreateObject("General").AddComponent<General>();
        // The combined masks are built from the single ones, so the order of these lines matters.
        // The blockade mask takes in ground units and buildings but leaves out the air layer.
        general.layerUnitGround = engine::LayerMask::Bit(SmallBattle::groundLayer);
        general.layerUnitAir = engine::LayerMask::Bit(SmallBattle::airLayer);
        general.layerUnit = general.layerUnitGround | general.layerUnitAir;
        general.layerBuilding = engine::LayerMask::Bit(buildingLayer);
        general.layerArmy = general.layerUnit | general.layerBuilding;
        general.layerBuildingBlockade = general.layerUnitGround | general.layerBuilding;
        // Entry 1 is layerArmy, the mask the aimed-tap test expects in layerCapability after
        // CapabilityStart(1, false).
        general.layer = {0u, general.layerArmy, general.layerArmy};
        Info::general = general;

        std::vector<std::string> problems;
        testers.LoadFile(ROTSOIL_DATA_DIR "/prefabs/BuildingTester.json", problems);
        // A gtest ASSERT cannot be used in a constructor, hence EXPECT: a tester that fails to
        // load is reported here, and the test still goes on.
        EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
        player.selectionSprite = battle.templates.Find("Ring");
        player.buildingTesterObject = testers.Find("BuildingTester");
        player.waypointTransform = battle.scene.CreateObject("Waypoint");
        user.resources = Price(2000, 1000);
        user.foodLimit = 50;
        // The positions in this list are the numbers the tests pass to CapabilityBeginning: 0
        // chooses the farm, 1 the hall.
        user.capability = {&farm, &hall};

        // The shared team makes this side an ally, while its own contenderId keeps its entities
        // from counting as the user's. Tests on selection and taps depend on that difference.
        ally.contenderId = 2;
        ally.team = user.team;
        ally.race = &battle.race;
        ally.upgrade = user.upgrade;
    }

    // Info is static and outlives the battle. Its references are dropped here, before the members
    // they point into are destroyed, so the next test starts without them.
    ~PlayerTest() override
    {
        Info::general.Reset();
        Info::fogOfWar.Reset();
        Info::map.Reset();
        Info::player.Reset();
    }

    Data& Soldier(Contender& side, int type, Vector3 at) { return battle.MakeWalker(side, type, at); }
    // The layer and collider are added after MakeHero, which gives the hero the same layer as a
    // soldier on the ground.
    Data& Champion(Contender& side, Vector3 at)
    {
        Data& hero = battle.MakeHero(side, at);
        hero.gameObject().layer = SmallBattle::groundLayer;
        hero.collider = hero.gameObject().AddComponent<engine::SphereCollider>();
        return hero;
    }
    // Area selection looks for entities by layer mask, and HitAt takes the collider from the Data,
    // so a building needs both before a test can select or tap it.
    Data& House(Contender& side, int type, Vector3 at)
    {
        Data& data = battle.MakeBuilding(side, type, at);
        data.gameObject().layer = buildingLayer;
        data.collider = data.gameObject().AddComponent<engine::SphereCollider>();
        return data;
    }

    // Tiles of the ghost by cell, with their colours.
    std::vector<std::pair<Cell, engine::Colour>> Tiles() const
    {
        // Reads the sprites from the living ghost, so it may be called just while a placement is
        // open: before BuildEnd succeeds, or after it has refused.
        std::vector<engine::SpriteRenderer*> sprites;
        player.buildingModel->GetComponentsInChildren(sprites);
        std::vector<std::pair<Cell, engine::Colour>> tiles;
        for (const engine::SpriteRenderer* sprite : sprites)
            tiles.emplace_back(CellOf(sprite->gameObject().position()), sprite->colour);
        return tiles;
    }
    // Collecting into a set makes the result independent of the order of the tiles, so it can be
    // compared directly with the cells a case lists.
    std::set<Cell> RedCells() const
    {
        std::set<Cell> cells;
        for (const auto& [cell, colour] : Tiles())
            if (colour == red)
                cells.insert(cell);
        return cells;
    }

    // Stands in for the ray cast of a tap. Without an entity the hit has a point but no collider,
    // as a tap on bare ground; with one it carries that entity's collider, and the point may lie
    // elsewhere, which the rally tests make use of.
    static engine::RaycastHit HitAt(Vector3 point, const Data* on = nullptr)
    {
        engine::RaycastHit hit;
        hit.point = point;
        hit.collider = on ? on->collider.Get() : nullptr;
        return hit;
    }
    // Keeps the order of user.group, since the order is what the grouping test checks.
    std::vector<const StatisticCommon*> GroupTypes() const
    {
        std::vector<const StatisticCommon*> types;
        for (const ArmyGroup& group : user.group)
            types.push_back(group.statistic);
        return types;
    }
    // Flattens the groups into one list, group by group. Tests that expect several members put the
    // result into a set first, so that they do not depend on the grouping order.
    std::vector<Data*> Selected() const
    {
        std::vector<Data*> members;
        for (const ArmyGroup& group : user.group)
            for (const engine::Ref<Data>& member : group.group)
                members.push_back(member.Get());
        return members;
    }
    Vector3 Marker() const { return player.waypointTransform->position(); }

    // The order of declaration matters: the references below point into battle and ally is created
    // in its scene, so battle has to be constructed first. It is also destroyed last.
    SmallBattle battle;
    Contender& user;
    Player& player;
    Building& farm;
    Building& hall;
    Contender& ally = battle.scene.CreateObject("Ally").AddComponent<Contender>();
    engine::TemplateLibrary testers;
};

// An even footprint sits on cell corners, so its centre is half a cell off the whole numbers;
// the tiles cover exactly the cells the grid marks once the building stands there.
TEST_F(PlayerTest, TheGhostSnapsByFootprintParityAndItsTilesAreTheBuiltFootprint)
{
    struct Case
    {
        const char* name;
        int gridSize;
        Vector3 tap;
        Vector3 placed;
    };
    // The size 2 ghost centred on 10.5 covers cells 10 and 11 along both axes; the size 4 ghost at
    // x 20.5 covers 19 to 22; the size 3 ghost at x 10 covers 9 to 11. The places lie far enough
    // apart for four buildings to stand in one battle.
    const Case cases[] = {
        {"size 2", 2, Vector3(10.3f, 0.0f, 10.2f), Vector3(10.5f, 0.0f, 10.5f)},
        {"size 4", 4, Vector3(20.9f, 0.0f, 11.6f), Vector3(20.5f, 0.0f, 11.5f)},
        {"size 3", 3, Vector3(10.3f, 0.0f, 25.6f), Vector3(10.0f, 0.0f, 26.0f)},
        {"size 1", 1, Vector3(30.5f, 0.0f, 30.5f), Vector3(30.0f, 0.0f, 30.0f)}, // halves go to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size has to be changed before the choice that puts up the ghost, so that the tiles
        // follow this case's footprint.
        farm.gridSize = c.gridSize;
        user.CapabilityBeginning(0);
        ASSERT_TRUE(player.buildingModel);
        player.CapabilityAction(HitAt(c.tap));
        EXPECT_EQ(player.buildingModel->position(), c.placed);
        std::set<Cell> tileCells;
        for (const auto& [cell, colour] : Tiles()) {
            tileCells.insert(cell);
            EXPECT_EQ(colour, green);
        }
        // The set counts different cells, so two tiles on one cell would leave it short: size 3
        // has to give 9.
        EXPECT_EQ(tileCells.size(), static_cast<std::size_t>(c.gridSize * c.gridSize));

        player.BuildEnd();
        EXPECT_FALSE(player.buildingModel);
        EXPECT_FALSE(player.capabilityUse);
        std::set<Cell> marked;
        // Buildings of the earlier cases still stand on the same grid, so the scan keeps to cells
        // less than 4 from this centre. For the size 4 case that is x from 17 to 24, which holds
        // its cells 19 to 22 and none of the other buildings.
        for (int x = 0; x < 40; ++x)
            for (int z = 0; z < 40; ++z)
                if (battle.grid.GridCheck(x, z) && std::abs(x - c.placed.x) < 4 && std::abs(z - c.placed.z) < 4)
                    marked.insert({x, z});
        EXPECT_EQ(marked, tileCells);
    }
}

// Each way the ground can refuse a building turns exactly its cells red, and apply refuses
// with the message while the ghost and the payment stay.
TEST(PlayerPlacementTest, TilesAreRedExactlyWhereTheGroundRefusesAndApplyRefuses)
{
    // A case spoils the ground in prepare and lists the cells that must turn red. The other cells
    // of the 3 by 3 footprint must not be red, so a refusal that spreads too far fails as well.
    struct Case
    {
        const char* name;
        std::function<void(PlayerTest&)> prepare;
        std::set<Cell> red;
    };
    const std::vector<Case> cases = {
        {"fogged cells", [](PlayerTest& t) {
             // The fog pieces lie in one list with x as the row, so cell (11, 9) is entry 11 * 40
             // + 9 = 449. Fog from x 11 on covers one column of the footprint.
             FogOfWar& fog = t.battle.MakeFog();
             for (int x = 0; x < 40; ++x)
                 for (int z = 0; z < 40; ++z)
                     fog.fog[static_cast<std::size_t>(x * 40 + z)]->enabled = x >= 11;
         }, {{11, 9}, {11, 10}, {11, 11}}},
        {"occupied cells", [](PlayerTest& t) { t.battle.grid.GridSet(Vector3(10, 0, 9), 1, true); }, {{10, 9}}},
        {"a unit on a cell", [](PlayerTest& t) {
             // An ally's soldier is used, so blocking is not a matter of enemies. The step runs
             // the physics once with the new collider before the ghost asks about its cells.
             t.Soldier(t.ally, SmallBattle::footman, Vector3(11, 0, 9));
             t.battle.RunSteps(1);
         }, {{11, 9}}},
        {"no rotten soil", [](PlayerTest& t) {
             // Rotten soil is told by the object's name, and here just the row z = 10 bears it.
             // With the requirement on, the rows 9 and 11 of the footprint are refused, six cells
             // in all, although the middle row would do.
             t.farm.requireRottenSoil = true;
             Map& map = t.battle.scene.CreateObject("Map").AddComponent<Map>();
             GameObject& soil = t.battle.scene.CreateObject("Soil");
             map.soilParent = soil;
             for (int x = 0; x < 20; ++x)
                 for (int z = 0; z < 20; ++z)
                     t.battle.scene.CreateObject(z == 10 ? Map::rottenName : "Soil", &soil).localPosition = Vector3(x, 0, z);
             Info::map = map;
         }, {{9, 9}, {10, 9}, {11, 9}, {9, 11}, {10, 11}, {11, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // TestBody is pure virtual in gtest's Test, so an empty one is needed to create a fixture
        // by hand. A new Field for each case gives a new battle, so fog, soldiers and soil from
        // one case do not reach the next.
        struct Field : PlayerTest
        {
            void TestBody() override {}
        } field;
        c.prepare(field);
        field.farm.gridSize = 3; // cells 9..11 around 10
        field.user.CapabilityBeginning(0);
        // Read after CapabilityBeginning has taken the price, so the check below shows that a
        // refused apply neither gives the gold back nor takes it a second time.
        const Price paid = field.user.resources;
        field.player.CapabilityAction(PlayerTest::HitAt(Vector3(10, 0, 10)));
        EXPECT_EQ(field.RedCells(), c.red);

        field.player.BuildEnd();
        EXPECT_EQ(field.battle.ui.lastMessage, "Can't build here");
        EXPECT_TRUE(field.player.buildingModel);
        EXPECT_TRUE(field.player.capabilityUse);
        EXPECT_EQ(field.user.resources.gold, paid.gold);
        EXPECT_EQ(field.user.armyBuilding.size(), 0u);
    }
}

// A ghost not yet moved by any tap stands off the map and cannot be built.
TEST_F(PlayerTest, ApplyBeforeTheFirstTapRefuses)
{
    user.CapabilityBeginning(0);
    player.BuildEnd();
    EXPECT_EQ(battle.ui.lastMessage, "Can't build here");
    EXPECT_TRUE(user.armyBuilding.empty());
}

// The refund must reach both the stock and the texts on screen, as a right stock with an old text
// would still mislead the person playing.
TEST_F(PlayerTest, CancellingAPlacementGivesThePriceBackExactlyAndShowsIt)
{
    // The texts go into ui.resources as gold, wood, food, and the checks below read them by that
    // position. They are in place before the choice, so that paying already writes the first one.
    std::vector<engine::UIText*> texts;
    for (const char* name : {"Gold", "Wood", "Food"}) {
        engine::UIText& text = battle.scene.CreateObject(name).AddComponent<engine::UIText>();
        battle.ui.resources.emplace_back(text);
        texts.push_back(&text);
    }
    // With 300 gold and a price of 80 the text has to show 220 during the placement and 300 after
    // the cancel. Food stays at 4 throughout and is shown against the limit of 50 set by the
    // fixture.
    farm.buildingInfo = BuildingInfo(80, 20, 3, 30.0f);
    user.resources = Price(300, 70);
    user.resources.food = 4;

    user.CapabilityBeginning(0);
    EXPECT_EQ(texts[0]->text, "220");
    player.CapabilityEnd();

    EXPECT_FALSE(player.buildingModel);
    EXPECT_EQ(user.resources.gold, 300);
    EXPECT_EQ(user.resources.wood, 70);
    EXPECT_EQ(user.resources.food, 4);
    EXPECT_EQ(texts[0]->text, "300");
    EXPECT_EQ(texts[1]->text, "70");
    EXPECT_EQ(texts[2]->text, "4/50");
}

// The side pays for the second choice only after the first one's refund, and only one ghost
// is ever shown.
TEST_F(PlayerTest, ChoosingAnotherBuildingDuringPlacementRefundsTheFirst)
{
    // If the second price were taken without the refund, the side would be short by the farm's
    // price as well; the two checks below allow for the hall's price alone.
    user.CapabilityBeginning(0);
    user.CapabilityBeginning(1);
    // The ghost is looked up by name, so a step is run first to let the discarded one leave the
    // scene.
    battle.RunSteps(1);
    EXPECT_EQ(user.resources.gold, 2000 - hall.buildingInfo.gold);
    EXPECT_EQ(user.resources.wood, 1000 - hall.buildingInfo.wood);
    EXPECT_EQ(battle.scene.Find("BuildingModel"), player.buildingModel.Get());

    // Building now shows that the new ghost stands for the second choice: the record raised is the
    // hall, not the farm.
    player.CapabilityAction(HitAt(Vector3(20, 0, 20)));
    player.BuildEnd();
    ASSERT_EQ(user.armyBuilding.size(), 1u);
    EXPECT_EQ(user.armyBuilding[0]->statistic, &hall);
}

// A second choice the side cannot afford is refused before the placement is touched: the
// ghost shown still raises what was paid for.
TEST_F(PlayerTest, AnUnaffordableSecondChoiceLeavesThePaidPlacement)
{
    // 100 gold pays for the farm, but the hall is then out of reach. The gold left at the end
    // shows that the farm was charged once and that the refused choice changed nothing.
    user.resources = Price(100, 100);
    user.CapabilityBeginning(0);
    user.CapabilityBeginning(1);
    EXPECT_EQ(battle.ui.lastMessage, "Not enough gold");
    ASSERT_TRUE(player.buildingModel);

    player.CapabilityAction(HitAt(Vector3(20, 0, 20)));
    player.BuildEnd();
    ASSERT_EQ(user.armyBuilding.size(), 1u);
    EXPECT_EQ(user.armyBuilding[0]->statistic, &farm);
    EXPECT_EQ(user.resources.gold, 100 - farm.buildingInfo.gold);
}

// The table sets out what a tap does while one soldier is selected: a friendly unit is followed,
// an enemy attacked, an own building selected in the soldier's place. An ally's building and an
// immortal enemy change nothing. Selection, follow and attack target are checked in each case, so
// an extra side effect fails too.
TEST(PlayerTapTest, ATappedEntityIsSelectedFollowedAttackedOrLeftAlone)
{
    enum class Side { Own, Ally, Enemy };
    enum class Outcome { SelectedAlone, Followed, Attacked, Nothing };
    struct Case
    {
        const char* name;
        Side side;
        bool building;
        bool immortal;
        Outcome outcome;
    };
    const Case cases[] = {
        {"own building", Side::Own, true, false, Outcome::SelectedAlone},
        {"ally building", Side::Ally, true, false, Outcome::Nothing},
        {"enemy building", Side::Enemy, true, false, Outcome::Attacked},
        {"own unit", Side::Own, false, false, Outcome::Followed},
        {"ally unit", Side::Ally, false, false, Outcome::Followed},
        {"enemy unit", Side::Enemy, false, false, Outcome::Attacked},
        {"immortal enemy", Side::Enemy, false, true, Outcome::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Field : PlayerTest
        {
            void TestBody() override {}
        } t;
        Contender& side = c.side == Side::Own ? t.user : c.side == Side::Ally ? t.ally : t.battle.computer;
        Data& walker = t.Soldier(t.user, SmallBattle::footman, Vector3(5, 0, 5));
        // The selection is made before the target exists. Otherwise an own unit as target would be
        // selected along with the walker, and the check on the selection would not hold.
        t.player.ArmySelectAll();
        Data& target = c.building ? t.House(side, SmallBattle::farm, Vector3(12, 0, 12)) : t.Soldier(side, SmallBattle::archer, Vector3(12, 0, 12));
        target.immortality = c.immortal;

        t.player.ObjectChoosen(target.gameObject());

        EXPECT_EQ(t.Selected(), (c.outcome == Outcome::SelectedAlone ? std::vector<Data*>{&target} : std::vector<Data*>{&walker}));
        // A follow is kept as a reference to the leader's Movement, not to its Data, so that is
        // what is compared; null means no follow was started.
        EXPECT_EQ(walker.movement->objectFollow.Get(), c.outcome == Outcome::Followed ? target.movement.Get() : nullptr);
        EXPECT_EQ(walker.attack->target.Get(), c.outcome == Outcome::Attacked ? &target : nullptr);
    }
}

TEST_F(PlayerTest, ATapOnAnObjectWithoutAnEntityDoesNothing)
{
    Data& walker = Soldier(user, SmallBattle::footman, Vector3(5, 0, 5));
    player.ArmySelectAll();
    GameObject& rock = battle.scene.CreateObject("Rock");
    // The rock shares the layer of the ground units, so the layer cannot tell it from a soldier;
    // what it lacks is a Data component.
    rock.layer = SmallBattle::groundLayer;
    player.ObjectChoosen(rock);
    EXPECT_EQ(Selected(), std::vector<Data*>{&walker});
    EXPECT_FALSE(walker.movement->objectFollow);
}

// Most commands first; equal counts by name. Every member gets a ring, which goes with the
// selection.
TEST_F(PlayerTest, GroupsAreOrderedByCapabilityCountThenByNameAndMarked)
{
    StatisticCommon& footman = battle.race.unit[SmallBattle::footman];
    StatisticCommon& archer = battle.race.unit[SmallBattle::archer];
    StatisticCommon& paladin = battle.race.hero[0];
    // The paladin leads with three commands against two. Archer and footman tie, and the name puts
    // the archer first although a footman was created earlier. The two footmen share one group, so
    // four members make three groups.
    footman.capability = {&farm, &hall};
    archer.capability = {&hall, &farm};
    paladin.capability = {&farm, &hall, &farm};
    std::vector<Data*> members = {&Soldier(user, SmallBattle::footman, Vector3(5, 0, 5)), &Soldier(user, SmallBattle::archer, Vector3(6, 0, 5)),
                                  &Champion(user, Vector3(7, 0, 5)), &Soldier(user, SmallBattle::footman, Vector3(8, 0, 5))};

    player.ArmySelectAll();

    EXPECT_EQ(GroupTypes(), (std::vector<const StatisticCommon*>{&paladin, &archer, &footman}));
    EXPECT_EQ(user.groupId, 0);
    for (Data* member : members)
        EXPECT_TRUE(member->selectionSprite) << member->statistic->Name;

    player.ArmyDeselectAll();
    // A step lets the removal of the rings take effect before the members and the scene are
    // searched for them.
    battle.RunSteps(1);
    EXPECT_TRUE(user.group.empty());
    for (Data* member : members)
        EXPECT_FALSE(member->selectionSprite) << member->statistic->Name;
    EXPECT_FALSE(battle.scene.Find("Ring"));
}

// Everything in the box is offered; the side keeps its own, and its buildings only when no
// unit of its own is among them.
TEST_F(PlayerTest, AreaSelectionKeepsTheSidesOwnAndPrefersUnits)
{
    Data& mine = Soldier(user, SmallBattle::footman, Vector3(10, 0, 10));
    Data& flyer = battle.MakeWalker(user, SmallBattle::archer, Vector3(12, 0, 12), true);
    Soldier(battle.computer, SmallBattle::footman, Vector3(11, 0, 10));
    Soldier(ally, SmallBattle::footman, Vector3(10, 0, 11));
    Data& house = House(user, SmallBattle::farm, Vector3(14, 0, 14));
    Soldier(user, SmallBattle::footman, Vector3(20, 0, 20)); // outside
    House(battle.computer, SmallBattle::farm, Vector3(16, 0, 10));
    battle.RunSteps(1);
    const std::uint32_t army = Info::general->layerArmy;

    // The box spans x 9 to 17 and z 9 to 15, so it holds the enemy's and the ally's soldiers and
    // both houses besides the two units expected. The own house is left out because own units were
    // found.
    player.ArmySelection(Vector3(9, 0, 9), Vector3(17, 0, 15), army);
    std::set<Data*> chosen;
    for (Data* member : Selected())
        chosen.insert(member);
    EXPECT_EQ(chosen, (std::set<Data*>{&mine, &flyer}));

    // This box starts at x 13, which leaves the flyer at 12 outside. With no own unit in it the
    // own house is chosen, and the enemy's house at (16, 10) is still dropped.
    player.ArmySelection(Vector3(17, 0, 9), Vector3(13, 0, 15), army); // corners in any order
    EXPECT_EQ(Selected(), std::vector<Data*>{&house});
    EXPECT_TRUE(user.army.empty());
}

TEST_F(PlayerTest, AnAreaSelectionLeavesTargetingAndTheRefundComesBack)
{
    user.CapabilityBeginning(0);
    // The battle has no units, so the box comes up empty. Leaving the placement thus follows from
    // the area selection itself and not from something being found.
    player.ArmySelection(Vector3(0, 0, 0), Vector3(1, 0, 1), Info::general->layerArmy);
    EXPECT_FALSE(player.capabilityUse);
    EXPECT_FALSE(player.buildingModel);
    EXPECT_EQ(user.resources.gold, 2000);
}

// The marker rides on the unit while it walks; once the unit is gone it goes back to the
// tapped place, where new units still gather.
TEST_F(PlayerTest, ARallyPointOnAUnitFollowsItAndFallsBackWhenItDies)
{
    Data& scout = Soldier(user, SmallBattle::footman, Vector3(5, 0, 5));
    House(user, SmallBattle::hall, Vector3(20, 0, 20));
    player.BuildingSelectAlll();
    // A rally point keeps area selection possible while it is being set, unlike a capability aimed
    // with CapabilityStart, for which the aimed-tap test expects the opposite.
    player.WaypointStart();
    EXPECT_TRUE(player.capabilityUse);
    EXPECT_TRUE(player.waypointSet);
    EXPECT_TRUE(player.AreaSelectionPossibility());

    player.WaypointSet(HitAt(Vector3(5, 0.5f, 5), &scout));
    EXPECT_EQ(Marker(), Vector3(5, 0.5f, 5));
    EXPECT_TRUE(player.capabilityUse); // further taps move the rally point again
    // The path is given as x and z, so the scout walks along z from 5 towards 15 while its x stays
    // the same.
    scout.movement->MovementStart(std::vector<Vector2>{Vector2(5, 15)}, false, nullptr, false);
    battle.RunSteps(100);
    const Vector3 centre = scout.collider->Bounds().center;
    EXPECT_GT(scout.Position().z, 7.0f);
    // The marker is held to the centre of the collider's bounds, not to the unit's position. The
    // tolerance is wider on z, the axis along which the scout is moving.
    EXPECT_NEAR(Marker().z, centre.z, 0.2f);
    EXPECT_NEAR(Marker().y, centre.y, 0.01f);

    scout.DestructionImmediately();
    battle.RunSteps(2);
    // The tap was at height 0.5 but the marker returns at height 0: the waypoint keeps a point of
    // x and z, so the height is not restored.
    EXPECT_EQ(Marker(), Vector3(5, 0, 5));
    ASSERT_TRUE(user.waypoint);
    EXPECT_EQ(user.waypoint->point, Vector2(5, 5));
}

// Only one follow runs: a new rally point on the ground stops the marker riding along.
TEST_F(PlayerTest, AGroundRallyPointStopsFollowingTheEarlierUnit)
{
    Data& scout = Soldier(user, SmallBattle::footman, Vector3(5, 0, 5));
    Data& enemy = Soldier(battle.computer, SmallBattle::footman, Vector3(30, 0, 30));
    player.WaypointStart();
    player.WaypointSet(HitAt(Vector3(5, 0, 5), &scout));
    // The enemy stands at (30, 30) while the tap's point is (8, 2), so a marker that took the
    // enemy's place would show at once.
    player.WaypointSet(HitAt(Vector3(8, 0, 2), &enemy)); // an enemy is a place, not a leader
    scout.movement->MovementStart(std::vector<Vector2>{Vector2(5, 15)}, false, nullptr, false);
    // The scout named first walks off during these steps. Had its follow gone on, it would have
    // pulled the marker away from (8, 2).
    battle.RunSteps(100);
    EXPECT_EQ(Marker(), Vector3(8, 0, 2));
    ASSERT_TRUE(user.waypoint);
    EXPECT_FALSE(user.waypoint->movement);
}

// The scout is the sole member, so deselecting it empties the group list. Targeting must end with
// it, or the player would be left setting a rally point with nothing selected.
TEST_F(PlayerTest, ASelectionGroupBecomingEmptyEndsTheRallyTargeting)
{
    Data& scout = Soldier(user, SmallBattle::footman, Vector3(5, 0, 5));
    player.ArmySelectAll();
    player.WaypointStart();
    user.ArmyGroupDeselect(scout);
    EXPECT_TRUE(user.group.empty());
    EXPECT_FALSE(player.capabilityUse);
}

// A capability aimed at an entity gets the entity and its position; the tap ends targeting.
TEST_F(PlayerTest, AnAimedTapEndsTargetingAndAStaleGroupButtonChoosesNothing)
{
    Soldier(user, SmallBattle::footman, Vector3(5, 0, 5));
    player.ArmySelectAll();
    player.CapabilityStart(1, false);
    EXPECT_EQ(player.layerCapability, Info::general->layerArmy);
    // While a capability is aimed, a drag must not turn into an area selection.
    EXPECT_FALSE(player.AreaSelectionPossibility());
    // The hit carries no collider, so a tap on bare ground is enough to end this targeting,
    // whereas a rally point stays open for further taps.
    player.CapabilityAction(HitAt(Vector3(9, 0, 9)));
    EXPECT_FALSE(player.capabilityUse);

    // There is a single group, so index 3 lies past the end; the call has to leave the chosen
    // group as it was and not store a number that later code would use as an index.
    player.GroupChoose(3);
    EXPECT_EQ(user.groupId, 0);
}

// The shipped battle for the user's race: its tester, layers, fog and soil. A building of the
// build list finds free ground beside the main building (rotten soil for the undead) and rises
// there; the fogged far corner refuses it.
class PlayerRealBattleTest : public ::testing::TestWithParam<const char*>
{
protected:
    // The parameter is the race of the user's side. The frames let the battle get under way before
    // the test body reads its base, fog and build list.
    void SetUp() override
    {
        BattleOptions options;
        options.race0 = GetParam();
        std::string problem;
        ASSERT_TRUE(ShippedBattle::Open(scenes, options, problem)) << problem;
        driver.RunFrames(5);
    }
    // gtest calls TearDown even after an ASSERT in SetUp has failed, so Close also runs when the
    // battle did not open. The scenes and the driver are still alive at that point.
    void TearDown() override { ShippedBattle::Close(); }

    engine::SceneManager scenes;
    // The driver is built from scenes, so it has to be declared after it.
    engine::HeadlessDriver driver{scenes};
};

TEST_P(PlayerRealBattleTest, ABuildingFromTheListIsPlacedBesideTheBaseAndRefusedInTheFog)
{
    Contender& user = *Info::controller->contender[0];
    Player& player = *Info::player;
    user.resources = Price(5000, 5000);
    const std::vector<Building*>& list = user.race->construction;
    // A footprint of 2 is looked for instead of a named building, because the two races have
    // different lists; the ASSERT stops a race without one before the iterator is used.
    const auto chosen = std::find_if(list.begin(), list.end(), [](const Building* type) { return type->gridSize == 2; });
    ASSERT_NE(chosen, list.end());
    // The side's commands are replaced by the whole construction list, so the position found in
    // that list is also the number CapabilityBeginning expects.
    user.capability.assign(list.begin(), list.end());
    user.CapabilityBeginning(static_cast<int>(chosen - list.begin()));
    ASSERT_TRUE(player.buildingModel);

    const Vector3 farCorner(40, 0, 40);
    // Confirming the fog first keeps the refusal below from passing on a corner the side can
    // already see.
    ASSERT_TRUE(Info::fogOfWar->Check(farCorner));
    EXPECT_FALSE(player.BuildUpdate(farCorner));
    const Vector3 base = user.armyBuilding[0]->Position();
    Vector3 spot(0.0f);
    bool found = false;
    // Tries up to 13 by 13 places around the main building and stops at the first one accepted.
    // Stopping there matters: BuildUpdate also moves the ghost, and BuildEnd takes no place of its
    // own but builds where the ghost was last put.
    for (int dx = -6; dx <= 6 && !found; ++dx)
        for (int dz = -6; dz <= 6 && !found; ++dz) {
            spot = base + Vector3(dx, 0, dz);
            found = player.BuildUpdate(spot);
        }
    ASSERT_TRUE(found);
    player.BuildEnd();

    EXPECT_FALSE(player.buildingModel);
    EXPECT_FALSE(player.capabilityUse);
    // The side starts with its main building alone, so the new one is the second entry.
    ASSERT_EQ(user.armyBuilding.size(), 2u);
    const Data& raised = *user.armyBuilding[1];
    EXPECT_EQ(raised.statistic, *chosen);
    EXPECT_TRUE(raised.undetectable); // under construction
    driver.RunFrames(2);
    EXPECT_FALSE(scenes.Current()->Find("BuildingModel"));
}

// Both names are handed on as race0, and the test body runs once for each in a newly opened
// battle.
INSTANTIATE_TEST_SUITE_P(Races, PlayerRealBattleTest, ::testing::Values("Humans", "Undead"));
}
