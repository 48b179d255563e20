/*
 * Checks how mines and trees pay out, how a released resource finds its next building, and how a
 * used-up one leaves the map. The fixture puts a map and two sides into a scene and makes the map
 * reachable through Info::map; Waiting adds buildings to the map's queue in the order of the
 * calls. CollectCancel searches that queue by kind and distance and may bind the resource to
 * either side, while CollectEnd takes the resource out of the map's lists.
 */
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Price.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "units/Collecting.h"
#include "units/GoldMine.h"
#include "units/Tree.h"

#include <gtest/gtest.h>

namespace
{
using engine::GameObject;

class ResourceCommonTest : public ::testing::Test
{
protected:
    ResourceCommonTest()
    {
        map = &scene.CreateObject("Map").AddComponent<Map>();
        Info::map = *map;
        first = &scene.CreateObject("First").AddComponent<Contender>();
        second = &scene.CreateObject("Second").AddComponent<Contender>();
        // Must equal the Type() of the resource the building takes: 1 is a gold mine, 2 a tree.
        goldBuilding.collecting = 1;
        woodBuilding.collecting = 2;
    }

    // Info::map outlives the test, so it is cleared before the scene with the map in it goes away.
    ~ResourceCommonTest() override { Info::map.Reset(); }

    // Data and Collecting are linked in both directions by hand, and the data goes to the end of
    // the queue. The type is kept by address, so it must live as long as the building; the
    // fixture's two types do.
    Data& Waiting(Building& type, Contender& side, Vector2 at)
    {
        GameObject& object = scene.CreateObject("Building");
        object.SetPosition(Vector3(at.x, 0.0f, at.y));
        Data& data = object.AddComponent<Data>();
        data.statistic = &type;
        data.contender = side;
        Collecting& collecting = object.AddComponent<Collecting>();
        collecting.data = data;
        data.collecting = collecting;
        map->collectingQueue.emplace_back(data);
        return data;
    }

    engine::Scene scene;
    Map* map = nullptr;
    Contender* first = nullptr;
    Contender* second = nullptr;
    Building goldBuilding;
    Building woodBuilding;
};

TEST_F(ResourceCommonTest, DrawsAreWorthFivePerUnitOfTheirKind)
{
    GoldMine mine;
    Tree tree;
    Price resources(240, 50);
    mine.CollectAction(resources, 2);
    tree.CollectAction(resources, 3);
    // 240 + 2 * 5 = 250 gold and 50 + 3 * 5 = 65 wood. Each kind adds to its own stock only.
    EXPECT_EQ(resources.gold, 250);
    EXPECT_EQ(resources.wood, 65);
    EXPECT_EQ(mine.Type(), 1);
    EXPECT_EQ(tree.Type(), 2);
    EXPECT_EQ(mine.Distance(), 6);
    EXPECT_EQ(tree.Distance(), 8);
}

// A release reaches buildings at most the reach away (binding needs strictly less), and the
// last waiting building of the resource's kind takes it.
TEST_F(ResourceCommonTest, ReleasedTreeGoesToTheLastWaitingWoodBuildingWithinReach)
{
    Tree& tree = scene.CreateObject("Tree").AddComponent<Tree>();
    tree.position = Vector2(10.0f, 10.0f);
    tree.CollectStart(*first);
    Data& near = Waiting(woodBuilding, *first, Vector2(12.0f, 10.0f));
    Data& gold = Waiting(goldBuilding, *first, Vector2(11.0f, 10.0f));
    Data& edge = Waiting(woodBuilding, *second, Vector2(10.0f, 18.0f)); // exactly 8 away
    Data& far = Waiting(woodBuilding, *first, Vector2(10.0f, 18.5f));
    Data& gone = Waiting(woodBuilding, *first, Vector2(10.0f, 11.0f));
    // Destroyed while its queue entry remains, and it is the last one of the right kind, so the
    // search has to get past a dead entry.
    GameObject::DestroyImmediate(gone.gameObject());

    tree.CollectCancel();
    EXPECT_TRUE(tree.occupied);
    // The tree changes sides here: the first side held it, but the last fitting building belongs
    // to the second.
    EXPECT_EQ(tree.contender.Get(), second);
    // Five entries were queued. The bound building and the destroyed one are gone; the others keep
    // their order.
    ASSERT_EQ(map->collectingQueue.size(), 3u);
    EXPECT_EQ(map->collectingQueue[0].Get(), &near);
    EXPECT_EQ(map->collectingQueue[1].Get(), &gold);
    EXPECT_EQ(map->collectingQueue[2].Get(), &far);
    EXPECT_EQ(edge.collecting->resource.Get(), &tree);
    EXPECT_FALSE(near.collecting->resource);
}

TEST_F(ResourceCommonTest, ReleasedMineWithNobodyInReachStaysFree)
{
    GoldMine& mine = scene.CreateObject("Mine").AddComponent<GoldMine>();
    mine.position = Vector2(10.0f, 10.0f);
    mine.CollectStart(*first);
    // The first building is of the right kind but 6.5 away, beyond the mine's reach of 6. The
    // second is only 1 away but takes wood.
    Waiting(goldBuilding, *second, Vector2(16.5f, 10.0f));
    Waiting(woodBuilding, *second, Vector2(11.0f, 10.0f));

    mine.CollectCancel();
    EXPECT_FALSE(mine.occupied);
    EXPECT_EQ(mine.contender.Get(), first); // the last binder is kept
    EXPECT_EQ(map->collectingQueue.size(), 2u);
}

TEST_F(ResourceCommonTest, UsedUpResourcesLeaveTheMapsLists)
{
    GameObject& mineObject = scene.CreateObject("Mine");
    scene.CreateObject("Model", &mineObject);
    GoldMine& mine = mineObject.AddComponent<GoldMine>();
    GoldMine& other = scene.CreateObject("Other").AddComponent<GoldMine>();
    Tree& tree = scene.CreateObject("Tree").AddComponent<Tree>();
    map->goldMine = {mine, other};
    map->tree = {tree};

    mine.CollectEnd();
    tree.CollectEnd();
    ASSERT_EQ(map->goldMine.size(), 1u);
    EXPECT_EQ(map->goldMine[0].Get(), &other);
    EXPECT_TRUE(map->tree.empty());
    // The lists are correct at once, but the tree's object is looked for only after a frame has
    // passed.
    scene.Frame(0.02f);
    EXPECT_EQ(scene.Find("Tree"), nullptr);
}
}
