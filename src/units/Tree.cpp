/*
 * Gives the shared resource code its wood behaviour: yield, reach, kind and what happens when the
 * stock is gone.
 */
#include "units/Tree.h"

#include "ai/AI.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Price.h"
#include "magic/Environment.h"

void Tree::AIRemove(Data& data)
{
    if (data.contender->IsAIHaveEconomy())
        data.contender->ai->economy->WoodBuildingRemove(data);
}

// An amount of 3 adds 15 wood.
void Tree::CollectAction(Price& resources, int amount) { resources.wood += amount * unitWorth; }

void Tree::CollectEnd()
{
    // The tree leaves the map's list before its object is handed over to fall.
    if (Info::map)
        std::erase(Info::map->tree, engine::Ref<Tree>(this));
    Environment::TreeFall(gameObject());
}

int Tree::Distance() const { return Engine::lumberDistance; }

int Tree::Type() const { return 2; }
