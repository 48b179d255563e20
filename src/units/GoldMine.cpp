/*
 * Supplies the gold-specific steps of a resource: crediting gold, telling a computer side's
 * economy of a removal, and taking the mine off the map.
 */
#include "units/GoldMine.h"

#include "ai/AI.h"
#include "ai/AI_Economy.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Engine.h"
#include "core/Info.h"
#include "core/Map.h"
#include "core/Price.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "magic/Environment.h"

void GoldMine::AIRemove(Data& data)
{
    // Checked first, since ai and economy are then dereferenced without a test.
    if (data.contender->IsAIHaveEconomy())
        data.contender->ai->economy->GoldBuildingRemove(data);
}

void GoldMine::CollectAction(Price& resources, int amount) { resources.gold += amount * unitWorth; }

void GoldMine::CollectEnd()
{
    // Delisted before BodyDestroy, so the map's list no longer holds a mine whose body is going.
    if (Info::map)
        std::erase(Info::map->goldMine, engine::Ref<GoldMine>(this));
    const engine::Renderer* renderer = gameObject().GetComponentInChildren<engine::Renderer>();
    const float height = renderer ? renderer->bounds().size().y : 0.0f;
    Environment::BodyDestroy(gameObject(), height, nullptr);
}

int GoldMine::Distance() const { return Engine::goldDistance; }

int GoldMine::Type() const { return 1; }
