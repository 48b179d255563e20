#include "magic/AbilitiesMethod.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/ICapability.h"
#include "core/StatisticCommon.h"
#include "core/Upgrade.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"

namespace
{
constexpr int armorPerLevel = 12;
constexpr float damagePerLevel = 0.14f; // of the type's base damage, not of its current bonus
constexpr int goldType = 1;
}

void AbilitiesMethod::Describe(engine::ClassBuilder<AbilitiesMethod>& c)
{
    c.Name("AbilitiesMethod")
        .Field("contender", &AbilitiesMethod::contender)
        .Operation("ArmorLv1", &AbilitiesMethod::ArmorLv1)
        .Operation("ArmorLv2", &AbilitiesMethod::ArmorLv2)
        .Operation("ArmorLv3", &AbilitiesMethod::ArmorLv3)
        .Operation("DamageLv1", &AbilitiesMethod::DamageLv1)
        .Operation("DamageLv2", &AbilitiesMethod::DamageLv2)
        .Operation("DamageLv3", &AbilitiesMethod::DamageLv3)
        .Operation("GoldExtraction", &AbilitiesMethod::GoldExtraction);
}

void AbilitiesMethod::Beginning(int id)
{
    capabilityId = id;
    contender->capability[static_cast<std::size_t>(id)]->CapabilityStart(*this, *contender);
}

void AbilitiesMethod::OrderExecutive(ArmyGroup&, const CapabilityTarget&) {}

void AbilitiesMethod::ActivePassive(Ability& passive, Data& data, int id)
{
    ability = &passive;
    capabilityId = id;
    source = data;
}

Fabrication* AbilitiesMethod::FabricationFree(std::span<const engine::Ref<Data>> group, IProduction&)
{
    Fabrication* best = nullptr;
    int limit = contender->fabricationMax;
    for (const engine::Ref<Data>& member : group) {
        Fabrication* fabrication = member ? member->fabrication.Get() : nullptr;
        if (!fabrication || !fabrication->Availability())
            continue;
        const int load = fabrication->Load();
        if (load < limit) {
            best = fabrication;
            limit = load;
        }
    }
    return best;
}

void AbilitiesMethod::Armor(int)
{
    for (Upgrade& upgrade : contender->upgrade)
        upgrade.armor += armorPerLevel;
}

void AbilitiesMethod::Damage(int)
{
    for (Upgrade& upgrade : contender->upgrade)
        upgrade.damage += upgrade.statistic->damage * damagePerLevel;
}

void AbilitiesMethod::GoldExtraction(Data* data)
{
    if (!data || !data->collecting)
        return;
    ++data->collecting->level;
    contender->ResourceCollectStatusChange(goldType, 1, 1);
}
