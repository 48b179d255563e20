#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"
#include "magic/CapabilityTarget.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine { class GameObject; }
class Ability;
class ArmyGroup;
class Contender;
class Data;
class Fabrication;
class IEffect;
class IProduction;
class SpellAction;
class Spellcaster;
class Unit;
class Wizard;

// A side's ability executor: turns a pressed command into a cast (availability, the target,
// the caster of the selection, the walk into range, the handler, then payment), starts
// building placements, chooses the building that takes a production order, applies heroes'
// passive spells and carries out the results of researches, which reach it by name.
//
// The fields describe the side's latest choice or cast; handlers read them and refuse a cast
// by setting `communique`.
class AbilitiesMethod : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<AbilitiesMethod>& c);

    // What runs an ability: found by the ability's name without blanks.
    using Handler = void (*)(AbilitiesMethod&);
    static Handler FindHandler(std::string_view name);

    engine::Ref<Contender> contender;
    Ability* ability = nullptr; // the ability being chosen, targeted or run; records outlive the match
    int capabilityId = 0;       // its button position, or its index in a hero's spell list
    engine::Ref<Data> source;   // the caster of the current cast
    CapabilityTarget target{Vector3(1.0f, 1.0f, 0.0f)};
    std::string communique; // a handler's refusal; empty when it accepted
    engine::Ref<Spellcaster> darkFlamesHero; // the hero whose dark flames the scheduled end puts out

    void Beginning(int id); // command button `id` was pressed
    void OrderListen(bool build);
    // The user tapped a target for the chosen ability: the nearest able member casts, walking
    // into range first when it must.
    void OrderExecutive(ArmyGroup& membership, const CapabilityTarget& target);
    bool WizardAvailability(Ability& capability, ArmyGroup& membership);
    void WizardManaMax(ArmyGroup& membership); // an ability without target: the fullest caster casts
    // Runs the handler, then pays unless it refused; `target` replaces the executor's when given.
    void AbilityStart(Data& data, const CapabilityTarget* target);
    void ActivePassive(Ability& passive, Data& data, int id);
    void ConstructionAvailability();
    // The least loaded available queue of the group holding fewer than the side's
    // fabricationMax orders, the first of equals; null when none can take one. `production`
    // is not consulted.
    Fabrication* FabricationFree(std::span<const engine::Ref<Data>> group, IProduction& production);
    bool IsWizardAble(int value, const Wizard& wizard, std::string& text) const;

    // Handler tools.
    bool SameTeam(Data& data, bool willed); // sets "Wrong team" when the answer is not `willed`
    // The tapped unit; null, refusing with "No target", when it died while the caster walked up.
    Data* TargetUnit();
    float SpellValue() const;
    void DealDamage(); // the spell value as magic damage to enemy units around the target point
    void EffectAdd(std::shared_ptr<IEffect> effect, Data& data, float duration, float value, float delay);
    engine::GameObject* EffectCreate(); // the ability's visual at the target point; null without one
    engine::GameObject* EffectCreate(Data& data); // the same, following `data`
    Data* EffectEditPosition(engine::GameObject& copy); // to the middle of the target entity's body
    engine::GameObject* SpellCreate(); // the ability's spell object, begun and placed at the target point
    engine::GameObject* SpellParticleCreate(std::shared_ptr<SpellAction> spell, Data& data, Vector3 position);
    engine::GameObject* SpellParticleCreate(std::shared_ptr<SpellAction> spell, Data& data, Vector3 position, Quaternion rotation);
    Quaternion LookAtTarget() const;
    bool SpellcasterBonus() const;
    int SpellcasterBonusInt() const;
    Unit* SummonUnit(const std::string& name) const;
    // A unit of the side's race for the ability's duration, free and at full health; null when
    // the race has no unit of that name.
    Data* Summon(const std::string& name, Vector3 position);
    Data* Summon();
    Data& Summon(Data& data); // strengthened by the spell value
    static void Heal(Data& data, float value);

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

    // Timed ends, scheduled by name.
    void DarkFlamesEnd();

private:
    // Refusals of the tapped target; empty when the caster may cast on it.
    std::string TargetRefusal(const Data& caster, const CapabilityTarget& chosen) const;
    void WalkIntoRange(Data& caster, const CapabilityTarget& chosen);
    engine::Routine OrderWait(engine::Ref<Data> data, CapabilityTarget chosen);
    void Show(const std::string& message);
};
