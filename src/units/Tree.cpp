#include "units/Tree.h"

#include "core/Engine.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Price.h"
#include "engine/GameObject.h"

void Tree::AIRemove(Data&)
{
    //AIPENDING the economy's woodBuilding list loses the building
}

void Tree::CollectAction(Price& resources, int amount) { resources.wood += amount * unitWorth; }

void Tree::CollectEnd()
{
    if (Info::map)
        std::erase(Info::map->tree, engine::Ref<Tree>(this));
    // The fall and the stump come with the environment; until then the tree just goes.
    //ENVPENDING Environment::TreeFall(gameObject());
    engine::GameObject::Destroy(gameObject());
}

int Tree::Distance() const { return Engine::lumberDistance; }

int Tree::Type() const { return 2; }
