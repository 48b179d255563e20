#pragma once

#include "core/StatisticCommon.h"

// A unit type.
class Unit : public StatisticCommon
{
public:
    float CorpseSize(Data& data) override;
    void Create(Contender& contender, Vector3 position) override;
    void End(Data& data, Data* source) override;
    void Finish(Data& data) override;
    // Runs once the entity has been created; heroes attach their progress record here.
    virtual void CreateStart(Data& data);

    float speed = 0.05f;            // per physics step
    int formationPosition = 0;      // formation row class 0, 1 or 2
    bool corpse = true;             // leaves a corpse when it dies
};
