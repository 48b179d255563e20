/*
 * Checks how Info sorts buildings by the number in their collecting field and by the modernization
 * flag, and how it recognises one race by name. The records are filled in by hand, so no scene is
 * needed.
 */
#include "core/Info.h"
#include "core/Race.h"

#include <gtest/gtest.h>

TEST(InfoTest, CollectingPredicatesReadTheResourceKind)
{
    Building building;
    EXPECT_TRUE(Info::IsNotCollectingBuilding(building));
    building.collecting = 1;
    EXPECT_TRUE(Info::IsGoldBuilding(building));
    EXPECT_FALSE(Info::IsWoodBuilding(building));
    building.collecting = 2;
    EXPECT_TRUE(Info::IsWoodBuilding(building));
    EXPECT_FALSE(Info::IsNotCollectingBuilding(building));
}

TEST(InfoTest, MainBuildingIsTheGoldBuildingThatIsNoUpgrade)
{
    Building guildhall;
    guildhall.collecting = 1;
    EXPECT_TRUE(Info::IsMainBuilding(guildhall));
    // The copy keeps collecting at 1, so the flag alone turns the answer.
    Building fortress = guildhall;
    fortress.modernization = true;
    EXPECT_FALSE(Info::IsMainBuilding(fortress));
    Building sawmill;
    sawmill.collecting = 2;
    EXPECT_FALSE(Info::IsMainBuilding(sawmill));
}

TEST(InfoTest, OnlyTheRaceNamedUndeadIsUndead)
{
    Race race;
    race.Name = "Undead";
    EXPECT_TRUE(Info::IsUndead(race));
    // The name is compared case by case.
    race.Name = "undead";
    EXPECT_FALSE(Info::IsUndead(race));
}
