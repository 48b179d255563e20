#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vectors.h"

#include <cstdint>
#include <span>

namespace engine
{
class Collider;
class GameObject;
class SpriteRenderer;
}
class Ability;
class Attack;
class Building;
class Collecting;
class Contender;
class Fabrication;
class Movement;
class Spell;
class Spellcaster;
class StatisticCommon;
class Upgrade;
class Wizard;

// The entity core of every unit and building: its side, its type and the side's bonuses for
// it, health and armor, death, the call for help, order numbers, and the disabled and
// invulnerable states.
class Data : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Data>& c);

    bool disabled = false;    // stunned: cannot act, is invulnerable and is out of the selection
    float health = 0.0f;
    bool immortality = false; // damage is ignored while any invulnerability source is active
    engine::Ref<Contender> contender;
    engine::Ref<engine::GameObject> healthBar;
    std::uint32_t orderId = 0; // raised by every new order, so that timed routines see theirs was replaced
    StatisticCommon* statistic = nullptr;
    bool undetectable = false;  // a building under construction
    Upgrade* upgrade = nullptr; // the side's bonuses for this type, shared by all its entities
    engine::Ref<Attack> attack;
    engine::Ref<Collecting> collecting;
    engine::Ref<Fabrication> fabrication;
    engine::Ref<Movement> movement; // units only
    engine::Ref<Wizard> wizard;     // casters only
    engine::Ref<engine::Collider> collider;
    bool alarmBlock = false;  // damage does not call for help meanwhile
    bool destruction = false; // dead: every later health change is ignored
    int additionalHealth = 0; // extra maximum health of a strengthened summon
    engine::Ref<engine::GameObject> selectionSprite;
    engine::Ref<engine::SpriteRenderer> healthBarSprite; // the coloured fill of the health bar
    // The unit's food counts in its side's food in use: it was bought or raised from its corpse.
    // The bootstrap's units and summons come free, and their end must not lower it.
    bool foodInUse = false;
    int armor = 0;             // base armor: the type's at creation, changed by effects
    int immortalityAmount = 0; // active invulnerability sources, a disable included
    // The entity's number in its battle, given in the order entities begin: the same battle
    // with the same commands numbers them alike, so a recorded command can name one. 0: none yet.
    std::uint32_t entityId = 0;

    // The next battle numbers its entities from 1 again.
    static void EntityIdsRestart() { entityCount = 0; }

    void Beginning(Contender& side, StatisticCommon& type);
    int HealthMax() const;
    int Armor() const;

    // Damage (negative `value`) or healing from `source`, which may be null; armor applies
    // unless `magic`.
    void Health(Data* source, float value, bool magic);
    // Health change without armor, invulnerability, death or call for help; capped at the maximum.
    void HealthState(float value);
    void HealthBar(int healthMax);
    void Death();
    void Destruction(Data* source);
    void DestructionImmediately(); // removal without a body

    void Alarm(Data& source);
    void AlarmBlock();
    void AlarmUnblock();
    bool IsHelpless() const; // a building, or a unit that is neither walking nor fighting

    std::uint32_t GetNextOrder() const;
    void OrderNew();
    // Stops what a unit is doing; answers the order number the next order will have.
    std::uint32_t Lock();
    void Unlock();

    void Disable();
    void Disable(float time);
    void Enable();
    void ImmortalityEnable();
    void ImmortalityDisable();
    void ChangeArmor(float value);

    void BuildingStart(); // the building became operational
    ::Ability* Ability() const;
    void ActivePassive(std::span<Spell> ability);
    Building* GetBuilding() const;
    engine::GameObject* GetModel() const; // the visual model, the entity's first child
    Spellcaster* GetSpellcaster() const;
    Vector3 Position() const;
    void SetPosition(Vector3 position);

private:
    inline static std::uint32_t entityCount = 0; // entities begun in this battle

    void DestructionCommon(Data* source);
    // Breaks off a fight in progress: the fight flag stays, the target and the fight's routines go.
    void FightBreak();
    void AttackLookAgain();
};
