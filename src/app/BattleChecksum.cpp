/*
 * Folds a match into one number by feeding a single running hash: first the sides in the caller's
 * order, then the entity count, then the entities root by root. The result depends on that order,
 * so runs being compared must pass their sides alike.
 */
#include "app/BattleChecksum.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/InformationCommon.h"
#include "core/IProduction.h"
#include "engine/Fnv1aHash.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "units/Fabrication.h"

namespace
{
void AddSide(engine::Fnv1aHash& hash, const Contender& side)
{
    hash.Add(side.contenderId);
    hash.Add(side.resources.gold);
    hash.Add(side.resources.wood);
    hash.Add(side.resources.food);
    hash.Add(side.foodLimit);
}

void AddQueue(engine::Fnv1aHash& hash, const Fabrication& fabrication)
{
    hash.Add(static_cast<std::uint64_t>(fabrication.queue.size()));
    // A null entry goes in as an empty name, so it still takes its place in the hash.
    for (const IProduction* item : fabrication.queue)
        hash.Add(item ? std::string_view(item->GetInformation().Name) : std::string_view());
    hash.Add(fabrication.productionStart);
}

void AddEntity(engine::Fnv1aHash& hash, const Data& data)
{
    // An entity without a side is hashed as -1.
    hash.Add(data.contender ? data.contender->contenderId : -1);
    const Vector3 position = data.Position();
    hash.Add(position.x);
    hash.Add(position.y);
    hash.Add(position.z);
    hash.Add(data.health);
    hash.Add(data.destruction);
    if (const Fabrication* fabrication = data.fabrication.Get())
        AddQueue(hash, *fabrication);
}
}

std::uint64_t BattleChecksum::Of(const engine::Scene& scene, const std::vector<const Contender*>& sides)
{
    engine::Fnv1aHash hash;
    for (const Contender* side : sides)
        AddSide(hash, *side);
    // Drops the pointers of the previous call but keeps the capacity.
    entities.clear();
    for (const auto& root : scene.Roots())
        root->GetComponentsInChildren(entities);
    hash.Add(static_cast<std::uint64_t>(entities.size()));
    for (const Data* data : entities)
        AddEntity(hash, *data);
    return hash.Value();
}
