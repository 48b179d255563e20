#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class Ability;
class ArmyGroup;
class CapabilityTarget;
class Contender;
class Data;

// Casting, targeting, the handlers by name and the production and construction services come
// with the abilities framework; until then the executor only records what it was asked.
class AbilitiesMethod : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AbilitiesMethod>& c);

    engine::Ref<Contender> contender;
    Ability* ability = nullptr; // the ability being chosen, targeted or run
    int capabilityId = 0;       // its button position, or its index in a hero's spell list
    engine::Ref<Data> source;   // the caster of the current cast

    void Beginning(int id); // command button `id` was pressed
    void OrderExecutive(ArmyGroup& membership, const CapabilityTarget& target);
    void ActivePassive(Ability& passive, Data& data, int id);
};
