/*
 * Carries out a contender's abilities, from choosing a caster to charging for the cast.
 * WizardAvailability stores the ability, OrderExecutive picks the nearest able caster and checks
 * the target, and AbilityStart runs the handler found by the ability's name, either at once or
 * when OrderWait sees the caster in range. Handlers work on shared state: ability, capabilityId,
 * source and target must be set before they run, and text left in communique refuses the cast. The
 * later methods are building blocks for handlers: damage, effects, spell objects, summoning and
 * upgrades.
 */
#include "magic/AbilitiesMethod.h"

#include "control/Player.h"
#include "control/UI.h"
#include "core/Ability.h"
#include "core/ArmyGroup.h"
#include "core/Building.h"
#include "core/Contender.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/ICapability.h"
#include "core/IEffect.h"
#include "core/ISpellEffect.h"
#include "core/Info.h"
#include "core/Main.h"
#include "core/Race.h"
#include "core/Spell.h"
#include "core/StatisticCommon.h"
#include "core/Unit.h"
#include "core/Upgrade.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "magic/AbilityCatalogue.h"
#include "magic/Environment.h"
#include "magic/HeroStat.h"
#include "magic/SpellAction.h"
#include "magic/SpellInfo.h"
#include "magic/SpellObjectCatalogue.h"
#include "magic/SpellParticle.h"
#include "magic/Spellcaster.h"
#include "magic/Wizard.h"
#include "units/Attack.h"
#include "units/Collecting.h"
#include "units/Creation.h"
#include "units/Fabrication.h"
#include "units/Grid.h"
#include "units/Movement.h"
#include "core/Sounds.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>

namespace
{
constexpr int armorPerLevel = 12;
constexpr float damagePerLevel = 0.14f; // of the type's base damage, not of its current bonus
constexpr int goldType = 1;
constexpr int groundLayer = 0;          // General.layer entry of a construction's placement

using HandlerTable = std::unordered_map<std::string_view, AbilitiesMethod::Handler>;

HandlerTable BuildHandlerTable()
{
    // Keys are views, not copies, so the catalogues' names must outlive the table. emplace keeps
    // the first entry of a name, so AbilityCatalogue wins over SpellObjectCatalogue.
    HandlerTable table;
    for (const AbilityCatalogue::Entry& entry : AbilityCatalogue::Handlers())
        table.emplace(entry.name, entry.handler);
    for (const SpellObjectCatalogue::Entry& entry : SpellObjectCatalogue::Handlers())
        table.emplace(entry.name, entry.handler);
    return table;
}

// The lifetime of the first particle system in the object or its children; 0 without one.
float ParticleLifetime(const engine::GameObject& object)
{
    const engine::ParticleSystem* particles = object.GetComponentInChildren<engine::ParticleSystem>();
    return particles ? particles->startLifetime : 0.0f;
}
}

void AbilitiesMethod::Describe(engine::ClassBuilder<AbilitiesMethod>& c)
{
    // Operations are found by these strings, so a name changed here must also change wherever data
    // or a delayed call uses it.
    c.Name("AbilitiesMethod")
        .Field("contender", &AbilitiesMethod::contender)
        .Operation("ArmorLv1", &AbilitiesMethod::ArmorLv1)
        .Operation("ArmorLv2", &AbilitiesMethod::ArmorLv2)
        .Operation("ArmorLv3", &AbilitiesMethod::ArmorLv3)
        .Operation("DamageLv1", &AbilitiesMethod::DamageLv1)
        .Operation("DamageLv2", &AbilitiesMethod::DamageLv2)
        .Operation("DamageLv3", &AbilitiesMethod::DamageLv3)
        .Operation("GoldExtraction", &AbilitiesMethod::GoldExtraction)
        .Operation("DarkFlamesEnd", &AbilitiesMethod::DarkFlamesEnd);
}

AbilitiesMethod::Handler AbilitiesMethod::FindHandler(std::string_view name)
{
    // Built on the first lookup and kept for the rest of the run; an unknown name gives null.
    static const HandlerTable table = BuildHandlerTable();
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}

// An index outside the list or an empty slot is ignored, and the previous choice stays.
void AbilitiesMethod::Beginning(int id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= contender->capability.size() || !contender->capability[static_cast<std::size_t>(id)])
        return;
    // Set before the capability starts, because the readiness check in IsWizardAble and the
    // payment both go by this position.
    capabilityId = id;
    contender->capability[static_cast<std::size_t>(id)]->CapabilityStart(*this, *contender);
}

// A placement always aims at the ground, whatever ability was chosen before it.
void AbilitiesMethod::OrderListen(bool build)
{
    if (!contender->player)
        return;
    contender->player->CapabilityStart(build || !ability ? groundLayer : ability->target, build);
}

// Gives the order to one member of the group: the nearest that is ready and has the mana. The
// target is checked before anyone walks, so a refused order moves nobody.
void AbilitiesMethod::OrderExecutive(ArmyGroup& membership, const CapabilityTarget& chosen)
{
    if (!ability)
        return;
    Data* caster = nullptr;
    float nearest = 0.0f;
    // If no one can cast, this holds the reason of the last wizard refused. It stays empty when
    // the group has no wizard, and Show then says nothing.
    std::string text;
    for (const engine::Ref<Data>& member : membership.group) {
        if (!Attack::Exists(member) || !member->wizard || !IsWizardAble(ability->mana, *member->wizard, text))
            continue;
        const float distance = Main::Vector3Distance(chosen.point, member->Position());
        // Strictly nearer, so of equals the earlier member is kept: distances 8, 5, 5 choose the
        // second.
        if (!caster || distance < nearest) {
            caster = member.Get();
            nearest = distance;
        }
    }
    if (!caster) {
        Show(text);
        return;
    }
    if (const std::string refusal = TargetRefusal(*caster, chosen); !refusal.empty()) {
        Show(refusal);
        return;
    }
    if (nearest <= caster->statistic->attackRange)
        AbilityStart(*caster, &chosen);
    else
        WalkIntoRange(*caster, chosen);
}

// Returns the reason for a refusal, or an empty string when the target is allowed. A bare ground
// point has no owner to check and passes.
std::string AbilitiesMethod::TargetRefusal(const Data& caster, const CapabilityTarget& chosen) const
{
    const Data* aimed = chosen.GetData();
    if (!aimed)
        return {};
    if (!ability->castHimself && aimed == &caster)
        return "Can't cast on himself";
    const bool same = Info::SameTeam(*aimed, *contender);
    if (same && ability->onlyEnemy)
        return "Can't cast on friendly unit";
    if (!same && ability->onlyTeam)
        return "Can't cast on enemy unit";
    return {};
}

// A caster that finds no way to a ground point stays and waits; its next order ends the wait.
void AbilitiesMethod::WalkIntoRange(Data& caster, const CapabilityTarget& chosen)
{
    Movement* movement = caster.movement.Get();
    if (!movement)
        return;
    const Data* aimed = chosen.GetData();
    // A target that can move is followed, since a path to where it stands now would go stale;
    // anything else gets a fixed path.
    if (aimed && aimed->movement) {
        movement->FollowStart(*aimed->movement, false);
    } else if (Info::grid && Info::grid->PathFind(caster.Position(), chosen.point)) {
        const std::vector<Vector2> path = Info::grid->path;
        movement->MovementStart(path, false, nullptr, false);
    }
    StartRoutine("OrderWait", OrderWait(&caster, chosen));
}

// The parameters are taken by value because the routine outlives its caller: references to the
// caller's locals would dangle after the first co_await.
engine::Routine AbilitiesMethod::OrderWait(engine::Ref<Data> data, CapabilityTarget chosen)
{
    // Read after the walk was ordered, so that only a later order makes the numbers differ and
    // ends the wait.
    const std::uint32_t orderId = data->orderId;
    const float range = ability->AbilityRange(*data);
    for (;;) {
        co_await engine::NextPhysicsStep{};
        if (!Attack::Exists(data) || data->orderId != orderId)
            co_return;
        // Keeps the aim on a moving target. Once GetData gives null, the last known point stands
        // and the cast goes there.
        if (const Data* aimed = chosen.GetData())
            chosen.point = aimed->Position();
        if (Main::Vector3Distance(data->Position(), chosen.point) > range)
            continue;
        if (data->movement)
            data->movement->MovementStart(Main::MovementPathEmpty(data->gameObject()), true, nullptr, false);
        // Released before the cast, not after: a channelled spell takes hold of its caster in
        // its handler, and a release after it would let the caster wander into a fight.
        data->Unlock();
        AbilityStart(*data, &chosen);
        co_return;
    }
}

// Tells whether at least one member could cast now, stopping at the first. The ability is stored
// even when the answer is no, and capabilityId must already be set for the readiness check.
bool AbilitiesMethod::WizardAvailability(Ability& capability, ArmyGroup& membership)
{
    ability = &capability;
    std::string text;
    for (const engine::Ref<Data>& member : membership.group)
        if (Attack::Exists(member) && member->wizard && IsWizardAble(capability.mana, *member->wizard, text))
            return true;
    Show(text);
    return false;
}

// Among the able casters the one with the most whole mana; of equals, the last.
void AbilitiesMethod::WizardManaMax(ArmyGroup& membership)
{
    // Starts as the cost and rises to the whole mana of each caster taken. With cost 20 and mana
    // 35.7, 35.2 and 30, the first lifts it to 35, the second still passes and replaces it, and
    // the third fails.
    int threshold = ability->mana;
    Data* chosen = nullptr;
    std::string text;
    for (const engine::Ref<Data>& member : membership.group) {
        if (Attack::Exists(member) && member->wizard && IsWizardAble(threshold, *member->wizard, text)) {
            chosen = member.Get();
            threshold = static_cast<int>(member->wizard->mana);
        }
    }
    if (chosen)
        AbilityStart(*chosen, nullptr);
    else
        Show(text);
}

// The handler runs before payment, so it sees the caster's mana before the cost. A refused
// cast costs nothing and starts no cool-down.
void AbilitiesMethod::AbilityStart(Data& data, const CapabilityTarget* chosen)
{
    source = data;
    // A message left by an earlier cast would otherwise refuse this one.
    communique.clear();
    // Without a chosen target the stored one is left as it was.
    if (chosen)
        target = *chosen;
    // An ability with no handler isn't refused; it goes on to the order and the payment below.
    if (const Handler handler = FindHandler(Extends::RemoveSpace(ability->Name)))
        handler(*this);
    if (!communique.empty()) {
        UI::Communique(communique, *data.contender);
        return;
    }
    // The handler may have killed or removed its own caster, so data must not be touched before
    // this check.
    if (!Attack::Exists(source))
        return;
    data.OrderNew();
    Sounds::Spell(ability->Name, data.Position());
    if (data.wizard)
        data.wizard->AbilityUse(capabilityId, *ability);
}

// A hero may level up inside another cast's handler (its spell killed something): the cast
// in progress gets its own ability, position and caster back, so it is paid as itself.
void AbilitiesMethod::ActivePassive(Ability& passive, Data& data, int id)
{
    // Unlike AbilityStart, this runs the handler without charging mana, starting a cool-down or
    // giving a new order.
    Ability* const casting = ability;
    const int position = capabilityId;
    const engine::Ref<Data> caster = source;
    ability = &passive;
    capabilityId = id;
    source = data;
    if (const Handler handler = FindHandler(Extends::RemoveSpace(passive.Name)))
        handler(*this);
    ability = casting;
    capabilityId = position;
    source = caster;
}

// Placement begins only if a construction is chosen and its price can be met; OrderListen then
// aims it at the ground.
void AbilitiesMethod::ConstructionAvailability()
{
    if (contender->construction && contender->PurchaseAvailability(contender->construction->buildingInfo))
        OrderListen(true);
}

// Finds the available member with the least load. The limit starts at the contender's maximum, so
// full ones never qualify: with a maximum of 5 and loads 5, 3, 3 the second is returned. Null
// means that none has room.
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

// Fills text with the reason for a refusal and empties it on success. Readiness is tested first,
// so a wizard that also lacks mana reports the cool-down.
bool AbilitiesMethod::IsWizardAble(int value, const Wizard& wizard, std::string& text) const
{
    if (wizard.IsUsed(capabilityId)) {
        text = "Ability isn't ready";
        return false;
    }
    if (wizard.mana < static_cast<float>(value)) {
        text = "Not enough mana";
        return false;
    }
    text.clear();
    return true;
}

void AbilitiesMethod::Show(const std::string& message)
{
    if (!message.empty())
        UI::Communique(message, *contender);
}

// Returns whether the teams really match, not whether the wish was met. With willed false, an
// enemy returns false and leaves no message, while a friend returns true and sets the one that
// refuses the cast.
bool AbilitiesMethod::SameTeam(Data& data, bool willed)
{
    const bool same = Info::SameTeam(data, *contender);
    if (same != willed)
        communique = "Wrong team";
    return same;
}

// Nothing is paid for a spell that found nobody.
Data* AbilitiesMethod::TargetUnit()
{
    Data* aimed = target.GetData();
    if (!aimed || aimed->destruction) {
        communique = "No target";
        return nullptr;
    }
    return aimed;
}

// Adds the hero's training to the base value: 100 with a level bonus of 25 at level 2 gives 150.
// The plain value is used when the ability isn't a Spell, the source has no hero statistics, or
// capabilityId lies outside the level list.
float AbilitiesMethod::SpellValue() const
{
    const auto* spell = dynamic_cast<const Spell*>(ability);
    const Spellcaster* spellcaster = source ? source->GetSpellcaster() : nullptr;
    if (!spell || !spellcaster || !spellcaster->heroStat || capabilityId < 0 || capabilityId >= static_cast<int>(spellcaster->heroStat->spellLevel.size()))
        return ability->value;
    return ability->value + spell->levelBonus * static_cast<float>(spellcaster->heroStat->spellLevel[static_cast<std::size_t>(capabilityId)]);
}

void AbilitiesMethod::DealDamage()
{
    // Negated because the amount is a change of health; Heal passes its value on as it is.
    Main::ArmyUnitHealth(Main::ArmyUnitInRange(Main::Enemy(*contender), target.point, static_cast<float>(ability->range)), source.Get(), -SpellValue());
}

void AbilitiesMethod::EffectAdd(std::shared_ptr<IEffect> effect, Data& data, float duration, float value, float delay)
{
    Environment::EffectAdd(std::move(effect), data, ability->prefab, duration, value, delay);
}

// Places a copy of the prefab at the target point, or returns null when the ability has none, so
// callers must check.
engine::GameObject* AbilitiesMethod::EffectCreate()
{
    if (!ability->prefab)
        return nullptr;
    engine::GameObject& copy = engine::GameObject::Instantiate(*ability->prefab, target.point, ability->prefab->localRotation);
    // The particle lifetime is added so that particles emitted at the very end can still play out:
    // duration 3 and lifetime 1.5 remove the copy after 4.5.
    engine::GameObject::Destroy(copy, ability->duration + ParticleLifetime(copy));
    return &copy;
}

// Made at the target point first, then moved to the unit and attached to it, so that the effect
// travels along.
engine::GameObject* AbilitiesMethod::EffectCreate(Data& data)
{
    engine::GameObject* copy = EffectCreate();
    if (copy) {
        copy->SetPosition(data.Position());
        copy->SetParent(&data.gameObject(), true);
    }
    return copy;
}

// Centres the effect on the target's collider instead of its object position. Without a target or
// collider the copy stays where it is; the target is returned either way.
Data* AbilitiesMethod::EffectEditPosition(engine::GameObject& copy)
{
    Data* aimed = target.GetData();
    if (aimed && aimed->collider)
        copy.SetPosition(aimed->collider->Bounds().center);
    return aimed;
}

// No removal is scheduled here, unlike in EffectCreate, so the spell object's own components have
// to end it.
engine::GameObject* AbilitiesMethod::SpellCreate()
{
    if (!ability->prefab || !source)
        return nullptr;
    engine::GameObject& copy = engine::GameObject::Instantiate(*ability->prefab);
    if (ISpellEffect* spell = copy.GetComponent<ISpellEffect>())
        spell->SpellBeginning(target, *source, SpellValue());
    // Comes after SpellBeginning, so it overrides any position set there.
    copy.SetPosition(target.point);
    return &copy;
}

engine::GameObject* AbilitiesMethod::SpellParticleCreate(std::shared_ptr<SpellAction> spell, Data& data, Vector3 position)
{
    if (!ability->prefab)
        return nullptr;
    // The prefab's own position serves as an offset from the given point, for instance to raise
    // the effect above the ground.
    engine::GameObject& copy = engine::GameObject::Instantiate(*ability->prefab, position + ability->prefab->localPosition, ability->prefab->localRotation);
    if (SpellParticle* particle = copy.GetComponent<SpellParticle>())
        particle->Beginning(SpellInfo(data, SpellValue()), std::move(spell), ability->duration);
    return &copy;
}

// The given rotation replaces the prefab's once the particle has begun; a null result is passed
// through.
engine::GameObject* AbilitiesMethod::SpellParticleCreate(std::shared_ptr<SpellAction> spell, Data& data, Vector3 position, Quaternion rotation)
{
    engine::GameObject* copy = SpellParticleCreate(std::move(spell), data, position);
    if (copy)
        copy->SetRotation(rotation);
    return copy;
}

Quaternion AbilitiesMethod::LookAtTarget() const
{
    Vector3 direction = target.point - source->Position();
    // Height is dropped so that the result turns only about the vertical axis and a higher target
    // doesn't tilt the spell.
    direction.y = 0.0f;
    // Normalizing a near-zero vector would give invalid numbers, so a target straight above, below
    // or on the caster gets no rotation.
    if (glm::length(direction) < 1e-6f)
        return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // +z points at the target, as GameObject::LookAt turns things.
    return glm::quatLookAtLH(glm::normalize(direction), Vector3(0.0f, 1.0f, 0.0f));
}

bool AbilitiesMethod::SpellcasterBonus() const
{
    const Spellcaster* spellcaster = source ? source->GetSpellcaster() : nullptr;
    return spellcaster && spellcaster->HavingAdditionalEffect();
}

int AbilitiesMethod::SpellcasterBonusInt() const
{
    return SpellcasterBonus() ? 1 : 0;
}

// Points into the race's own unit list, so the result is shared and not to be deleted; null when
// no name matches.
Unit* AbilitiesMethod::SummonUnit(const std::string& name) const
{
    for (Unit& unit : contender->race->unit)
        if (unit.Name == name)
            return &unit;
    return nullptr;
}

Data* AbilitiesMethod::Summon(const std::string& name, Vector3 position)
{
    Unit* unit = SummonUnit(name);
    if (!unit)
        return nullptr;
    Data& summoned = Creation::UnitNew(*unit, *contender, position);
    // Limits the summoned unit's life to the ability's duration.
    summoned.Invoke("Death", ability->duration);
    return &summoned;
}

Data* AbilitiesMethod::Summon()
{
    return Summon(ability->Name, target.point);
}

// Strengthens a unit already summoned by the spell's value and hands it back, so it can be chained
// onto another call.
Data& AbilitiesMethod::Summon(Data& data)
{
    if (data.attack)
        data.attack->Upgrade(SpellValue());
    return data;
}

void AbilitiesMethod::Heal(Data& data, float value)
{
    data.HealthState(value);
}

// The level isn't read: each call adds the same 12 to every upgrade, so three calls add 36.
void AbilitiesMethod::Armor(int)
{
    for (Upgrade& upgrade : contender->upgrade)
        upgrade.armor += armorPerLevel;
}

// Taken from the base damage, so calls add up evenly instead of compounding: a base of 50 gains 7
// each time, 21 after three.
void AbilitiesMethod::Damage(int)
{
    for (Upgrade& upgrade : contender->upgrade)
        upgrade.damage += upgrade.statistic->damage * damagePerLevel;
}

// A missing unit, or one that can't collect, is ignored without a message.
void AbilitiesMethod::GoldExtraction(Data* data)
{
    if (!data || !data->collecting)
        return;
    ++data->collecting->level;
    contender->ResourceCollectStatusChange(goldType, 1, 1);
}

// A hero that died since is gone with its flag; a trained-again body starts without it.
void AbilitiesMethod::DarkFlamesEnd()
{
    if (darkFlamesHero)
        darkFlamesHero->additionalEffect = false;
}
