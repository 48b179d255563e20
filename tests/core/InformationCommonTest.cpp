/*
 * Checks what the game's records share: requirements, price, size factor and the way back from an
 * interface to the record. The tests call the records directly, and a callback stands in for the
 * side that would know what has been produced.
 */
#include "core/Building.h"
#include "core/Hero.h"
#include "core/Improvement.h"
#include "core/Production.h"
#include "core/Unit.h"

#include <gtest/gtest.h>

#include <set>

TEST(InformationCommonTest, EmptyRequirementsAreMetBySideWithNothing)
{
    Unit unit;
    EXPECT_TRUE(unit.RequirementsMet([](const std::string&) { return false; }));
}

TEST(InformationCommonTest, RequirementsNeedEveryNameAndStopAtTheFirstMissing)
{
    Improvement improvement;
    improvement.requirement = {"Armor Lv2", "Fortress", "Barracks"};
    // Only the second of the three requirements is missing, so a check that stops there never asks
    // for "Barracks", although that one is present.
    std::set<std::string> completed = {"Armor Lv2", "Barracks"};
    std::vector<std::string> asked;
    const auto isProduced = [&](const std::string& name) {
        asked.push_back(name);
        return completed.contains(name);
    };
    EXPECT_FALSE(improvement.RequirementsMet(isProduced));
    EXPECT_EQ(asked, (std::vector<std::string>{"Armor Lv2", "Fortress"}));

    completed.insert("Fortress");
    EXPECT_TRUE(improvement.RequirementsMet(isProduced));
}

TEST(InformationCommonTest, FirstHeroOfASideIsCheapAndQuick)
{
    Hero hero;
    hero.buildingInfo = BuildingInfo(500, 200, 5, 60.0f);
    // With false the price of 500 gold, 200 wood and 60 time drops to 150, 0 and 10, while food
    // stays 5. With true the record's own price comes back unchanged.
    const BuildingInfo first = hero.PriceForSide(false);
    EXPECT_EQ(first.gold, 150);
    EXPECT_EQ(first.wood, 0);
    EXPECT_EQ(first.food, 5);
    EXPECT_EQ(first.time, 10.0f);
    const BuildingInfo later = hero.PriceForSide(true);
    EXPECT_EQ(later.gold, 500);
    EXPECT_EQ(later.wood, 200);
    EXPECT_EQ(later.food, 5);
    EXPECT_EQ(later.time, 60.0f);
}

TEST(InformationCommonTest, SizeMultiplierIsSmallerForBuildingsOnly)
{
    const Building building;
    const Unit unit;
    const Hero hero;
    const StatisticCommon statistic;
    EXPECT_FLOAT_EQ(building.SizeMultiplier(), 0.8f);
    EXPECT_FLOAT_EQ(unit.SizeMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(hero.SizeMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(statistic.SizeMultiplier(), 1.0f);
    // Through a base reference the answer is still 0.8, so the call must be dispatched by the
    // object's real type.
    const StatisticCommon& asStatistic = building;
    EXPECT_FLOAT_EQ(asStatistic.SizeMultiplier(), 0.8f);
}

// A record reached through any of its interfaces is the same record with the same price.
TEST(InformationCommonTest, InterfacesLeadBackToTheRecord)
{
    Building building;
    building.Name = "Barracks";
    building.buildingInfo = BuildingInfo(160, 60, 0, 45.0f);
    building.iconName = "Barracks";
    const IProduction& production = building;
    const ICapability& capability = building;
    // Addresses are compared, not contents, so a returned copy would fail here.
    EXPECT_EQ(&production.GetInformation(), &building);
    EXPECT_EQ(&capability.GetInformation(), &building);
    EXPECT_EQ(production.GetBuildingInfo().gold, 160);
    EXPECT_EQ(production.GetIcon(), "Barracks");

    Improvement improvement;
    improvement.Name = "Armor Lv1";
    // The wrapper refers to the improvement instead of copying it, so the improvement has to
    // outlive the wrapper.
    const Production wrapper(&improvement);
    EXPECT_EQ(&wrapper.GetInformation(), &improvement);
    EXPECT_EQ(wrapper.GetInformation().Name, "Armor Lv1");
}
