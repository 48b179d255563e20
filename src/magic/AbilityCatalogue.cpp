#include "magic/AbilityCatalogue.h"

#include "core/Extends.h"

#include "core/Ability.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Main.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "magic/Corpse.h"
#include "magic/Effect_Armor.h"
#include "magic/Effect_Damage_Additional.h"
#include "magic/Effect_Damage_Multiplier.h"
#include "magic/Effect_Healing.h"
#include "magic/Effect_Immorality.h"
#include "magic/Effect_Incineration.h"
#include "magic/Wizard.h"
#include "units/Attack.h"
#include "units/Attack_Improvement_Damage.h"
#include "units/Attack_Life_Steal.h"
#include "units/Movement.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float judgementReach = 1.5f;       // whatever the ability's own range
constexpr float judgementDamageFactor = 200.0f;
constexpr float protectionReach = 8.0f;
constexpr float protectionDelay = 3.292f;    // the visual plays first; the immortality begins after it
constexpr float selfSacrificeShare = 0.25f;  // of the maximum health
const std::string sleepClip = "death";
const std::string gluttonName = "Glutton";
const std::string skeletonName = "Skeleton";

using Units = std::vector<engine::Ref<Data>>;

Data& Caster(AbilitiesMethod& m)
{
    return *m.source;
}

Units EnemiesAround(const AbilitiesMethod& m, Vector3 point, float range)
{
    return Main::ArmyUnitInRange(Main::Enemy(*m.contender), point, range);
}

Units FriendsAround(const AbilitiesMethod& m, Vector3 point, float range)
{
    return Main::ArmyUnitInRange(Main::Team(*m.contender), point, range);
}

void SetAttackEffect(AbilitiesMethod& m, std::shared_ptr<IAttackEffect> effect)
{
    if (Attack* attack = Caster(m).attack.Get())
        attack->AttackEffectSet(std::move(effect));
}

// A race without the unit has nothing to summon: the cast is refused before anything else
// happens, so it costs nothing.
bool CanSummon(AbilitiesMethod& m, const std::string& name)
{
    if (m.SummonUnit(name))
        return true;
    m.communique = "No " + name + " to summon";
    return false;
}

void SummonStrengthened(AbilitiesMethod& m, const std::string& name, Vector3 position)
{
    if (Data* summoned = m.Summon(name, position))
        m.Summon(*summoned);
}
}

// Attack modifiers.

void AbilityCatalogue::HeavenlyJustice(AbilitiesMethod& m)
{
    const int hits = static_cast<int>(m.ability->duration);
    SetAttackEffect(m, std::make_shared<Attack_Improvement_Damage>(hits, m.SpellValue()));
}

void AbilityCatalogue::Vampirism(AbilitiesMethod& m)
{
    SetAttackEffect(m, std::make_shared<Attack_Life_Steal>(m.SpellValue()));
}

// Target-unit handlers: which taps are accepted is the executor's business (the ability's
// onlyEnemy and onlyTeam flags).

void AbilityCatalogue::Overtiring(AbilitiesMethod& m)
{
    if (Data* aimed = m.TargetUnit())
        m.EffectAdd(std::make_shared<Effect_Damage_Multiplier>(), *aimed, m.ability->duration, m.ability->value, 0.0f);
}

// The victim goes without a killer: no experience, and immortality does not save it.
void AbilityCatalogue::Sacrifice(AbilitiesMethod& m)
{
    Data* aimed = m.TargetUnit();
    if (!aimed)
        return;
    const float gained = aimed->health * m.SpellValue();
    aimed->Destruction(nullptr);
    m.EffectAdd(std::make_shared<Effect_Damage_Additional>(), Caster(m), m.ability->duration, gained, 0.0f);
}

void AbilityCatalogue::Mercy(AbilitiesMethod& m)
{
    if (Data* aimed = m.TargetUnit())
        m.EffectAdd(std::make_shared<Effect_Healing>(), *aimed, m.ability->duration, m.SpellValue(), 0.0f);
}

// The light shows even on an enemy, which it then refuses to heal.
void AbilityCatalogue::PurifiedLight(AbilitiesMethod& m)
{
    Data* aimed = m.TargetUnit();
    if (!aimed)
        return;
    if (engine::GameObject* visual = m.EffectCreate())
        m.EffectEditPosition(*visual);
    if (m.SameTeam(*aimed, true))
        AbilitiesMethod::Heal(*aimed, m.SpellValue());
}

// An immortal or sleeping target is not put to sleep (again), yet it still plays the clip.
void AbilityCatalogue::LastLullaby(AbilitiesMethod& m)
{
    Data* aimed = m.TargetUnit();
    if (!aimed)
        return;
    m.EffectCreate();
    aimed->Disable(m.SpellValue());
    if (aimed->movement && aimed->movement->animation)
        aimed->movement->animation->Play(sleepClip);
}

// Ground-point handlers.

void AbilityCatalogue::BloodyPall(AbilitiesMethod& m)
{
    m.EffectCreate();
    Caster(m).SetPosition(m.target.point);
    m.DealDamage();
}

void AbilityCatalogue::JudgementDay(AbilitiesMethod& m)
{
    if (!CanSummon(m, gluttonName))
        return;
    m.EffectCreate();
    const Vector3 point = m.target.point;
    Main::ArmyUnitHealth(EnemiesAround(m, point, judgementReach), m.source.Get(), -m.SpellValue() * judgementDamageFactor);
    SummonStrengthened(m, gluttonName, point);
}

void AbilityCatalogue::HealGroup(AbilitiesMethod& m)
{
    m.EffectCreate();
    for (const engine::Ref<Data>& friendly : FriendsAround(m, m.target.point, static_cast<float>(m.ability->range)))
        AbilitiesMethod::Heal(*friendly, m.ability->value);
}

// The summoned unit is named like the ability itself, blanks kept.
void AbilityCatalogue::WaterElemental(AbilitiesMethod& m)
{
    if (CanSummon(m, m.ability->Name))
        SummonStrengthened(m, m.ability->Name, m.target.point);
}

// Caster-centred handlers.

void AbilityCatalogue::DivineProtection(AbilitiesMethod& m)
{
    const float lasting = m.SpellValue();
    for (const engine::Ref<Data>& friendly : FriendsAround(m, Caster(m).Position(), protectionReach))
        m.EffectAdd(std::make_shared<Effect_Immorality>(), *friendly, lasting, 0.0f, protectionDelay);
}

void AbilityCatalogue::FrozenShield(AbilitiesMethod& m)
{
    m.EffectAdd(std::make_shared<Effect_Armor>(), Caster(m), m.ability->duration, m.SpellValue(), 0.0f);
}

void AbilityCatalogue::HolyShield(AbilitiesMethod& m)
{
    m.EffectAdd(std::make_shared<Effect_Immorality>(), Caster(m), m.SpellValue(), 0.0f, 0.0f);
}

void AbilityCatalogue::SuckingTheLife(AbilitiesMethod& m)
{
    m.EffectAdd(std::make_shared<Effect_Incineration>(), Caster(m), m.ability->duration, m.SpellValue(), 0.0f);
}

// Health for mana: the health loss never kills (a caster at exactly a quarter ends at 0), and
// the mana may go above full until the next regeneration tick.
void AbilityCatalogue::SelfSacrifice(AbilitiesMethod& m)
{
    Data& caster = Caster(m);
    const float quarter = static_cast<float>(caster.HealthMax()) * selfSacrificeShare;
    if (caster.health < quarter) {
        m.communique = "Not enough HP";
        return;
    }
    if (caster.wizard->ManaMax()) {
        m.communique = "Full mana";
        return;
    }
    m.EffectCreate(caster);
    caster.HealthState(-quarter);
    caster.wizard->Mana(m.SpellValue());
}

// As a passive spell it is applied again at every level-up, so it follows the spell's level.
void AbilityCatalogue::PowerOfKnowlegde(AbilitiesMethod& m)
{
    Caster(m).wizard->SetRegeneration(m.SpellValue());
}

// Corpse handlers: the corpse lists are oldest first, and "within range" is strictly closer,
// in three dimensions, from the caster.

void AbilityCatalogue::Resurrection(AbilitiesMethod& m)
{
    const std::vector<engine::Ref<Corpse>> own = Main::CorpseOwnInRange(*m.contender, Caster(m).Position(), static_cast<float>(m.ability->range));
    if (own.empty()) {
        m.communique = "Lack of ally dead bodies";
        return;
    }
    const std::size_t raised = std::min(own.size(), static_cast<std::size_t>(std::max(0, static_cast<int>(m.SpellValue()))));
    for (std::size_t i = 0; i < raised; ++i) {
        m.target.point = own[i]->Position();
        own[i]->Resurrection();
        m.EffectCreate();
    }
}

// Any side's corpse will do; the skeleton serves the caster's side.
void AbilityCatalogue::Necromancy(AbilitiesMethod& m)
{
    Corpse* corpse = Main::CorpseInRangeOldest(Caster(m).Position(), static_cast<float>(m.ability->range));
    if (!corpse) {
        m.communique = "Lack of dead bodies";
        return;
    }
    if (!CanSummon(m, skeletonName))
        return;
    const Vector3 position = corpse->Position();
    corpse->DestroyCommon();
    m.Summon(skeletonName, position);
}

std::optional<std::string> AbilityCatalogue::SummonedUnit(const Ability& ability)
{
    const std::string handler = Extends::RemoveSpace(ability.Name);
    if (handler == "JudgementDay")
        return gluttonName;
    if (handler == "Necromancy")
        return skeletonName;
    if (handler == "WaterElemental")
        return ability.Name;
    return std::nullopt;
}

std::span<const AbilityCatalogue::Entry> AbilityCatalogue::Handlers()
{
    static constexpr std::array<Entry, 19> handlers{{
        {"HeavenlyJustice", &HeavenlyJustice},
        {"Vampirism", &Vampirism},
        {"Overtiring", &Overtiring},
        {"Sacrifice", &Sacrifice},
        {"Mercy", &Mercy},
        {"PurifiedLight", &PurifiedLight},
        {"LastLullaby", &LastLullaby},
        {"BloodyPall", &BloodyPall},
        {"JudgementDay", &JudgementDay},
        {"HealGroup", &HealGroup},
        {"WaterElemental", &WaterElemental},
        {"DivineProtection", &DivineProtection},
        {"FrozenShield", &FrozenShield},
        {"HolyShield", &HolyShield},
        {"SuckingTheLife", &SuckingTheLife},
        {"SelfSacrifice", &SelfSacrifice},
        {"PowerOfKnowlegde", &PowerOfKnowlegde},
        {"Resurrection", &Resurrection},
        {"Necromancy", &Necromancy},
    }};
    return handlers;
}
