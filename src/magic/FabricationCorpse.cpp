/*
 * Queues an order on the pile and starts it through the base class. When loop is false after the
 * base call, the pile is deselected and then destroyed.
 */
#include "magic/FabricationCorpse.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "engine/GameObject.h"

void FabricationCorpse::Describe(engine::ClassBuilder<FabricationCorpse>& c)
{
    c.Name("FabricationCorpse");
    DescribeFabrication(c);
}

void FabricationCorpse::ProductionStart()
{
    loop = true;
    Fabrication::ProductionStart();
    if (loop)
        return;
    Contender& contender = *data->contender;
    contender.ArmyBuildingDeselect(*data);
    contender.ArmyGroupDeselect(*data);
    engine::GameObject::Destroy(gameObject());
}

Vector3 FabricationCorpse::Position()
{
    return gameObject().position();
}

void FabricationCorpse::ProductionBegin(IProduction& item, Data& entity)
{
    // ProductionStart reads data to find the side, so it is set first.
    data = entity;
    queue.push_back(&item);
    ProductionStart();
}
