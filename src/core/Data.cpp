/*
 * Holds the state every entity shares, from health and armor to orders, and hands the rest to
 * whichever components it has. Beginning must run first, because it sets the side, type and
 * upgrade that later calls dereference without a test. Damage passes from Health through
 * HealthState to Destruction, where the destruction flag lets the end run only once. Disabling
 * builds on the immortality count, and orders are told apart by orderId.
 */
#include "core/Data.h"

#include "core/Building.h"
#include "core/Contender.h"
#include "core/Main.h"
#include "core/Spell.h"
#include "core/StatisticCommon.h"
#include "core/Upgrade.h"
#include "engine/Collider.h"
#include "engine/Colour.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "magic/AbilitiesMethod.h"
#include "magic/Environment.h"
#include "magic/Wizard.h"
#include "units/Attack.h"
#include "units/Collecting.h"
#include "units/Fabrication.h"
#include "units/Movement.h"
#include "core/Sounds.h"

#include <algorithm>
#include <glm/common.hpp>

namespace
{
constexpr float alarmRange = 15.0f;    // how far a call for help reaches
constexpr float alarmBlockTime = 10.0f; // seconds before the entity calls again
constexpr float armorHalving = 100.0f;  // the armor that halves damage
const engine::Colour healthEmpty(0.8f, 0.0f, 0.0f, 1.0f);
const engine::Colour healthFull(0.0f, 0.8f, 0.0f, 1.0f);
}

void Data::Describe(engine::ClassBuilder<Data>& c)
{
    // Invoke finds AlarmUnblock and Enable by these names, so the strings passed to it must match.
    c.Name("Data")
        .Field("attack", &Data::attack)
        .Field("collecting", &Data::collecting)
        .Field("fabrication", &Data::fabrication)
        .Field("movement", &Data::movement)
        .Field("wizard", &Data::wizard)
        .Field("collider", &Data::collider)
        .Operation("AlarmUnblock", &Data::AlarmUnblock)
        .Operation("Enable", static_cast<void (Data::*)()>(&Data::Enable))
        .Operation("Death", &Data::Death);
}

void Data::Beginning(Contender& side, StatisticCommon& type)
{
    if (type.priority && attack)
        attack->Beginning(type);
    armor = type.armor;
    // A pointer into the side's list, so a later change to the type's upgrade reaches entities
    // that already exist. It stays valid only while that list is not resized.
    upgrade = &side.upgrade[static_cast<std::size_t>(type.groupId)];
    contender = side;
    statistic = &type;
    entityId = ++entityCount;
}

int Data::HealthMax() const
{
    // Worked out on each call, so an upgrade raises the ceiling at once but leaves current health
    // as it is.
    return statistic->health + upgrade->health + additionalHealth;
}

int Data::Armor() const
{
    return armor + upgrade->armor;
}

// A negative value is damage, a positive one healing. Immortality stops only damage; after
// destruction both are ignored.
void Data::Health(Data* source, float value, bool magic)
{
    if ((value < 0.0f && immortality) || destruction)
        return;
    if (!magic) {
        const float a = static_cast<float>(Armor());
        // With armor 25 the cut is 25 / 125 = 0.2, so a hit of -50 takes 40 health. Armor 100
        // gives 0.5.
        value *= 1.0f - a / (a + armorHalving);
    }
    HealthState(value);
    if (health <= 0.0f)
        Destruction(source);
    // A killing blow gets here too, so an entity can call for help as it dies.
    if (!alarmBlock && IsHelpless() && source)
        Alarm(*source);
}

void Data::HealthState(float value)
{
    // Capped only at the top: health may fall below 0, which Health tests right after.
    health = std::min(health + value, static_cast<float>(HealthMax()));
    HealthBar(HealthMax());
}

void Data::HealthBar(int healthMax)
{
    if (!healthBarSprite)
        return;
    const float t = health / static_cast<float>(healthMax);
    healthBarSprite->SetColour(glm::mix(healthEmpty, healthFull, std::clamp(t, 0.0f, 1.0f)));
    healthBarSprite->gameObject().localScale = Vector3(t, 1.0f, 0.0f);
}

void Data::Death()
{
    Destruction(nullptr);
}

// Once only: a scheduled death may still come for an entity killed in the meantime.
void Data::Destruction(Data* source)
{
    if (destruction)
        return;
    DestructionCommon(source);
    Sounds::At(GetBuilding() ? Sounds::buildingDestroyed : Sounds::death, Position());
    // An entity still undetectable is removed without going through BodyDestroy; BuildingStart
    // clears that flag.
    if (undetectable)
        engine::GameObject::Destroy(gameObject());
    else
        Environment::BodyDestroy(gameObject(), statistic->CorpseSize(*this), movement.Get());
}

// The object goes at the frame's removal point, not inside this call: the caller (an upgrade
// completing on this very building) may still be running on it.
void Data::DestructionImmediately()
{
    if (destruction)
        return;
    DestructionCommon(nullptr);
    engine::GameObject::Destroy(gameObject());
}

void Data::DestructionCommon(Data* source)
{
    // Set before anything else, so a call that comes back here from the steps below returns at
    // once.
    destruction = true;
    statistic->End(*this, source);
    if (healthBar)
        engine::GameObject::Destroy(*healthBar);
    contender->ArmyGroupDeselect(*this);
    contender->ResourcesUpdate();
}

void Data::Alarm(Data& source)
{
    // Blocking first limits the entity to one call per alarmBlockTime, however many hits follow.
    AlarmBlock();
    Main::UnitAlarm(*contender, Position(), source.Position(), alarmRange);
}

void Data::AlarmBlock()
{
    alarmBlock = true;
    Invoke("AlarmUnblock", alarmBlockTime);
}

void Data::AlarmUnblock()
{
    alarmBlock = false;
}

bool Data::IsHelpless() const
{
    // An entity that cannot move always counts as helpless; a unit does only while its movement is
    // free.
    return !movement || movement->IsFree();
}

std::uint32_t Data::GetNextOrder() const
{
    return orderId + 1;
}

void Data::OrderNew()
{
    ++orderId;
}

// Not stored: the caller that issues the new order raises orderId right after, so whatever
// remembers this value stops at the first later order.
std::uint32_t Data::Lock()
{
    if (movement) {
        if (movement->move)
            movement->MovementEnd();
        else
            FightBreak();
    }
    // With orderId at 7 this returns 8. The caller's OrderNew makes it 8 and the values match; the
    // next order makes it 9 and they no longer do.
    return orderId + 1;
}

void Data::Unlock()
{
    if (!movement)
        return;
    movement->AnimationStop();
    AttackLookAgain();
}

// Buildings are never disabled.
void Data::Disable()
{
    // Returning when already disabled keeps one ImmortalityEnable for the one ImmortalityDisable
    // in Enable. A unit immortal for another reason is not disabled at all.
    if (immortality || disabled || !movement)
        return;
    ImmortalityEnable();
    FightBreak();
    movement->MovementEnd();
    contender->ArmyGroupDeselect(*this);
    disabled = true;
}

// The enable is scheduled even when the disable changed nothing; it then finds nothing to undo.
void Data::Disable(float time)
{
    Disable();
    Invoke("Enable", time);
}

void Data::Enable()
{
    if (!disabled)
        return;
    ImmortalityDisable();
    // A path that keeps the unit where it stands restarts its idle behaviour.
    movement->MovementStart(Main::MovementPathEmpty(gameObject()), false, nullptr, false);
    disabled = false;
}

void Data::ImmortalityEnable()
{
    // A count rather than a flag, so effects may overlap: after two enables and one disable it is
    // 1 and the entity is still immortal. Each enable needs its own disable.
    ++immortalityAmount;
    immortality = immortalityAmount > 0;
}

void Data::ImmortalityDisable()
{
    --immortalityAmount;
    immortality = immortalityAmount > 0;
}

void Data::ChangeArmor(float value)
{
    // The fraction is dropped toward zero, so 2.7 adds 2 and -2.7 takes the same 2 back.
    armor += static_cast<int>(value);
}

void Data::BuildingStart()
{
    undetectable = false;
    contender->BuildingStart(*this);
    // GetBuilding is dereferenced untested, so an entity with collecting must have a Building as
    // its type here.
    if (collecting)
        collecting->ResourceSet(*GetBuilding());
    if (fabrication)
        fabrication->Beginning();
}

::Ability* Data::Ability() const
{
    return contender->abilitiesMethod->ability;
}

void Data::ActivePassive(std::span<Spell> ability)
{
    for (std::size_t i = 0; i < ability.size(); ++i)
        if (ability[i].passive)
            contender->abilitiesMethod->ActivePassive(ability[i], *this, static_cast<int>(i));
}

Building* Data::GetBuilding() const
{
    // Null when the type is not a Building, which lets callers use it as a test.
    return dynamic_cast<Building*>(statistic);
}

engine::GameObject* Data::GetModel() const
{
    return gameObject().childCount() > 0 ? &gameObject().GetChild(0) : nullptr;
}

Spellcaster* Data::GetSpellcaster() const
{
    return wizard ? wizard->spellcaster.Get() : nullptr;
}

Vector3 Data::Position() const
{
    return gameObject().position();
}

void Data::SetPosition(Vector3 position)
{
    gameObject().SetPosition(position);
    if (!movement)
        return;
    // The old path led from the old place, so it ends before the unit looks for targets around the
    // new one.
    movement->MovementEnd();
    AttackLookAgain();
}

void Data::FightBreak()
{
    if (attack && attack->attack)
        attack->AttackBreak(true);
}

void Data::AttackLookAgain()
{
    // Reads movement without a test; Unlock and SetPosition return earlier when there is none.
    if (movement->attackPriority && attack)
        attack->AttackPreparing();
}
