#pragma once

class StatisticCommon;

// One side's bonuses for one type, shared by all its entities of that type.
class Upgrade
{
public:
    explicit Upgrade(StatisticCommon* statistic);

    int armor = 0;
    float damage = 0.0f;
    int health = 0;
    StatisticCommon* statistic; // the type it belongs to
};
