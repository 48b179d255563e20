#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <span>

class Ability;
class ArmyGroup;
class CapabilityTarget;
class Contender;
class Data;
class Fabrication;
class IProduction;

// A side's ability executor. Casting and targeting come with the abilities framework; so far
// it starts command entries, chooses the building that takes a production order and carries
// out the results of researches, which reach it by name.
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
    // The least loaded available queue of the group holding fewer than the side's
    // fabricationMax orders, the first of equals; null when none can take one. `production`
    // is not consulted.
    Fabrication* FabricationFree(std::span<const engine::Ref<Data>> group, IProduction& production);

    // Research results.
    void Armor(int id); // every type of the side gains armor; `id` is not consulted
    void ArmorLv1() { Armor(1); }
    void ArmorLv2() { Armor(2); }
    void ArmorLv3() { Armor(3); }
    void Damage(int id); // every type of the side gains a share of its base damage
    void DamageLv1() { Damage(1); }
    void DamageLv2() { Damage(2); }
    void DamageLv3() { Damage(3); }
    void GoldExtraction(Data* data); // the building draws one unit more per draw
};
