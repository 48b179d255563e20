#include "magic/AbilitiesMethod.h"

#include "core/Contender.h"
#include "core/Data.h"
#include "core/ICapability.h"

void AbilitiesMethod::Describe(engine::ClassBuilder<AbilitiesMethod>& c)
{
    c.Name("AbilitiesMethod").Field("contender", &AbilitiesMethod::contender);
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
