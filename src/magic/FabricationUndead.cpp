/*
 * Keeps a stack of corpse piles and spends the one at the front on each order: ProductionNew makes
 * it an entity and hands it the item, and the StackSupply routine refills the stack one pile per
 * period. ProductionNew needs a non-empty stack, which Availability reports.
 */
#include "magic/FabricationUndead.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/General.h"
#include "core/Info.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "magic/FabricationCorpse.h"
#include "units/Creation.h"

namespace
{
constexpr const char* stackSupply = "StackSupply";
}

void FabricationUndead::Describe(engine::ClassBuilder<FabricationUndead>& c)
{
    c.Name("FabricationUndead");
    DescribeFabrication(c);
}

// A pile becomes an entity of the side only now: it can be touched, selected and hurt, and
// like every entity it starts at full health rather than at none.
void FabricationUndead::ProductionNew(IProduction& item)
{
    engine::GameObject& pile = *stack.front();
    Data& entity = *pile.GetComponent<Data>();
    if (entity.collider)
        entity.collider->enabled = true;
    entity.Beginning(*data->contender, Info::general->corpseStructure);
    entity.HealthState(static_cast<float>(entity.HealthMax()));
    pile.GetComponent<FabricationCorpse>()->ProductionBegin(item, entity);
    stack.erase(stack.begin());
    // supply stays true while a refill routine runs, so further orders do not start a second one
    // beside it.
    if (!supply)
        StartRoutine(stackSupply, StackSupply(this));
}

bool FabricationUndead::Availability() const
{
    return !stack.empty();
}

void FabricationUndead::Beginning()
{
    for (int i = 0; i < Engine::undeadStack; ++i)
        StackNew();
}

int FabricationUndead::Load() const
{
    // Counts the piles lacking: with a full stack of 5 and 3 left, it answers 2.
    return Engine::undeadStack - static_cast<int>(stack.size());
}

bool FabricationUndead::VisibleBar() const
{
    return false;
}

void FabricationUndead::OnDestroy()
{
    // Piles already given an order have left the stack and are not destroyed here.
    for (const engine::Ref<engine::GameObject>& pile : stack)
        if (pile)
            engine::GameObject::Destroy(*pile);
}

void FabricationUndead::StackNew()
{
    // When no pile could be made, the stack stays short and the supply routine tries again a
    // period later.
    if (engine::GameObject* pile = Creation::CorpseNew(*this, *data->contender))
        stack.emplace_back(pile);
}

// Ends one period after the stack was found full.
engine::Routine FabricationUndead::StackSupply(FabricationUndead* fabrication)
{
    fabrication->supply = true;
    for (;;) {
        co_await engine::WaitSeconds{supplyPeriod};
        if (static_cast<int>(fabrication->stack.size()) >= Engine::undeadStack)
            break;
        fabrication->StackNew();
    }
    fabrication->supply = false;
}
