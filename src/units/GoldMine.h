/*
 * Fits gold into ResourceCommon purely through overrides; it declares no fields, so what it
 * describes comes from DescribeResource.
 */
#pragma once

#include "units/ResourceCommon.h"

class GoldMine : public ResourceCommon
{
public:
    static void Describe(engine::ClassBuilder<GoldMine>& c)
    {
        c.Name("GoldMine");
        DescribeResource(c);
    }

    void AIRemove(Data& data) override;
    void CollectAction(Price& resources, int amount) override;
    void CollectEnd() override;
    int Distance() const override;
    int Type() const override;
};
