/*
 * Adjusts a stock by multiples of a cost, a refund being a payment times minus one.
 */
#include "core/Price.h"

Price::Price(int gold, int wood) : gold(gold), wood(wood) {}

void Price::Pay(const Price& price, int multipler)
{
    gold -= multipler * price.gold;
    wood -= multipler * price.wood;
    food += multipler * price.food;
}

void Price::RePay(const Price& price)
{
    Pay(price, -1);
}
