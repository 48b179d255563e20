/*
 * Checks the arithmetic of paying a price and taking it back, and which constructor arguments land
 * in which field.
 */
#include "core/BuildingInfo.h"

#include <gtest/gtest.h>

namespace
{
void ExpectPrice(const Price& price, int gold, int wood, int food)
{
    EXPECT_EQ(price.gold, gold);
    EXPECT_EQ(price.wood, wood);
    EXPECT_EQ(price.food, food);
}
}

TEST(PriceTest, PayTakesGoldAndWoodAndPutsFoodInUse)
{
    Price resources(240, 50);
    // Two units are paid: 240 - 2*110 = 20 gold, 50 - 2*20 = 10 wood, and food rises by 2*2 = 4.
    resources.Pay(BuildingInfo(110, 20, 2, 18.0f), 2);
    ExpectPrice(resources, 20, 10, 4);
}

TEST(PriceTest, RePayRestoresExactlyAlsoAfterGoingNegative)
{
    Price resources(100, 10);
    resources.food = 7;
    const BuildingInfo cost(240, 80, 4, 40.0f);
    resources.Pay(cost, 1);
    ExpectPrice(resources, -140, -70, 11);
    // Debts are not clamped at zero, so -140 + 240 gives back exactly 100.
    resources.RePay(cost);
    ExpectPrice(resources, 100, 10, 7);
}

TEST(PriceTest, ConstructorsFillTheirFields)
{
    ExpectPrice(Price(), 0, 0, 0);
    ExpectPrice(Price(5, 6), 5, 6, 0);
    const BuildingInfo info(500, 200, 5, 60.0f);
    ExpectPrice(info, 500, 200, 5);
    EXPECT_EQ(info.time, 60.0f);
    const Price copy(info);
    ExpectPrice(copy, 500, 200, 5);
}
