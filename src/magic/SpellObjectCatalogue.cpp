#include "magic/SpellObjectCatalogue.h"

#include "core/Ability.h"
#include "core/Data.h"
#include "engine/Colour.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "magic/Fireball.h"
#include "magic/SpellParticle.h"
#include "magic/Spell_Damage.h"
#include "magic/Spell_Damage_Movement_Attack.h"
#include "magic/Spell_Damage_Time.h"
#include "magic/Spell_Damage_Time_Bonus.h"
#include "magic/Spell_Heal_Time.h"
#include "magic/Spell_Movement_Attack.h"
#include "magic/Spellcaster.h"
#include "units/Attack.h"

#include <array>
#include <memory>

namespace
{
constexpr float volcanoAttack = 0.2f;
constexpr float volcanoMovement = 0.3f;
constexpr float purifyingHealShare = 0.2f; // of the spell value, per enemy burnt at a tick
const engine::Colour darkFlamesColour(240.0f / 255.0f, 0.0f, 1.0f, 1.0f);
const std::string darkFlamesName = "DarkFlames";

engine::ParticleSystem* ParticleOf(const engine::GameObject* copy)
{
    const SpellParticle* spell = copy ? copy->GetComponent<SpellParticle>() : nullptr;
    return spell ? spell->particle.Get() : nullptr;
}

// The ability's projectile, launched from the caster towards the target point.
Fireball* Projectile(AbilitiesMethod& m)
{
    Data& caster = *m.source;
    engine::GameObject* copy = m.SpellParticleCreate(std::make_shared<Spell_Damage>(), caster, caster.Position(), m.LookAtTarget());
    return copy ? copy->GetComponent<Fireball>() : nullptr;
}
}

std::span<const SpellObjectCatalogue::Entry> SpellObjectCatalogue::Handlers()
{
    static constexpr std::array<Entry, 8> handlers{{
        {"BlueFireball", &BlueFireball, SpellObject::ExplodingFireball},
        {"BreathOfDeath", &BreathOfDeath, SpellObject::Fireball},
        {"DarkRitual", &DarkRitual, SpellObject::TickingBarrier},
        {"IceVolcano", &IceVolcano, SpellObject::TickingBarrier},
        {"PurifyingFire", &PurifyingFire, SpellObject::TickingBarrier},
        {"WallOfColdFire", &WallOfColdFire, SpellObject::Barrier},
        {"Blizzard", &Blizzard, SpellObject::Blizzard},
        {"DarkFlames", &DarkFlames, SpellObject::None},
    }};
    return handlers;
}

SpellObjectCatalogue::SpellObject SpellObjectCatalogue::ObjectNeeded(std::string_view handlerName)
{
    for (const Entry& entry : Handlers())
        if (entry.name == handlerName)
            return entry.object;
    return SpellObject::None;
}

// With dark flames the fireball sets off its blast when it ends, even if the flames went out
// during its flight.
void SpellObjectCatalogue::BlueFireball(AbilitiesMethod& m)
{
    Fireball* fireball = Projectile(m);
    if (!fireball)
        return;
    fireball->explosion = m.SpellcasterBonus();
    if (fireball->particle)
        DarkFlamesEffect(m, *fireball->particle);
}

void SpellObjectCatalogue::BreathOfDeath(AbilitiesMethod& m)
{
    Projectile(m);
}

void SpellObjectCatalogue::DarkRitual(AbilitiesMethod& m)
{
    Data& caster = *m.source;
    m.SpellParticleCreate(std::make_shared<Spell_Damage_Time>(), caster, caster.Position());
}

void SpellObjectCatalogue::IceVolcano(AbilitiesMethod& m)
{
    m.SpellParticleCreate(std::make_shared<Spell_Damage_Movement_Attack>(volcanoAttack, volcanoMovement), *m.source, m.target.point);
}

// The fire burns around the tapped unit and belongs to it: it spares the unit's team and,
// with dark flames, heals the unit for everyone it burns. A unit that died while the caster
// walked up refuses the cast, so nothing is paid for a fire with nobody to carry it.
void SpellObjectCatalogue::PurifyingFire(AbilitiesMethod& m)
{
    Data* aimed = m.TargetUnit();
    if (!aimed)
        return;
    const float multiplier = purifyingHealShare * static_cast<float>(m.SpellcasterBonusInt());
    auto spell = std::make_shared<Spell_Damage_Time_Bonus>(std::make_shared<Spell_Heal_Time>(), multiplier);
    const engine::GameObject* copy = m.SpellParticleCreate(std::move(spell), *aimed, aimed->Position());
    if (engine::ParticleSystem* particle = ParticleOf(copy))
        DarkFlamesEffect(m, *particle);
}

// The wall lies across the line from the caster to the point. It only slows; dark flames make
// it slow attacks as much as steps.
void SpellObjectCatalogue::WallOfColdFire(AbilitiesMethod& m)
{
    const float value = m.SpellValue();
    const float attack = value * static_cast<float>(m.SpellcasterBonusInt());
    const engine::GameObject* copy = m.SpellParticleCreate(std::make_shared<Spell_Movement_Attack>(attack, value), *m.source, m.target.point, m.LookAtTarget());
    if (engine::ParticleSystem* particle = ParticleOf(copy))
        DarkFlamesEffect(m, *particle);
}

void SpellObjectCatalogue::Blizzard(AbilitiesMethod& m)
{
    m.SpellCreate();
}

// The executor remembers the hero so that the scheduled end finds it; a hero without a
// Spellcaster has no bonus to switch on.
void SpellObjectCatalogue::DarkFlames(AbilitiesMethod& m)
{
    Spellcaster* hero = m.source->GetSpellcaster();
    if (!hero)
        return;
    hero->additionalEffect = true;
    m.darkFlamesHero = *hero;
    ReinforcementDisable(m, darkFlamesName);
}

void SpellObjectCatalogue::DarkFlamesEffect(const AbilitiesMethod& m, engine::ParticleSystem& particle)
{
    if (m.SpellcasterBonus())
        particle.startColour = darkFlamesColour;
}

void SpellObjectCatalogue::ReinforcementDisable(AbilitiesMethod& m, const std::string& name)
{
    m.Invoke(name + "End", m.ability->duration);
}
