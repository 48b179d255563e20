/*
 * A resource that yields wood: it overrides each virtual method ResourceCommon declares and
 * registers the shared fields through DescribeResource.
 */
#pragma once

#include "units/ResourceCommon.h"

class Tree : public ResourceCommon
{
public:
    static void Describe(engine::ClassBuilder<Tree>& c)
    {
        c.Name("Tree");
        DescribeResource(c);
    }

    void AIRemove(Data& data) override;
    void CollectAction(Price& resources, int amount) override;
    void CollectEnd() override;
    int Distance() const override;
    int Type() const override;
};
