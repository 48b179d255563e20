#include "units/Attack.h"

#include "core/Building.h"
#include "core/Data.h"
#include "core/Extends.h"
#include "core/IAttackEffect.h"
#include "core/Info.h"
#include "core/StatisticCommon.h"
#include "core/Upgrade.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "units/Grid.h"
#include "units/MissileInfo.h"
#include "units/Movement.h"
#include "units/PathSearchCounter.h"
#include "core/Sounds.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace
{
const std::string attackClip = "attack";

PathEnemy EnemyOf(const Data& target)
{
    if (target.statistic->building)
        return PathEnemy::Building(target.Position(), target.GetBuilding()->gridSize);
    return PathEnemy::Unit();
}

// The copy's component that receives the launch answers the call; the others ignore it.
void CallBeginning(engine::GameObject& missile, const MissileInfo& info)
{
    for (const auto& component : missile.Components())
        if (component->Call("Beginning", info))
            return;
}
}

void Attack::Describe(engine::ClassBuilder<Attack>& c)
{
    c.Name("Attack")
        .Field("data", &Attack::data)
        .Field("movement", &Attack::movement)
        .Field("speedMultiplier", &Attack::speedMultiplier)
        .Operation("AttackWatch", &Attack::AttackWatch)
        .Operation("AttackEffectSetNull", &Attack::AttackEffectSetNull);
}

bool Attack::Exists(const engine::Ref<Data>& entity)
{
    return entity && !entity->destruction;
}

void Attack::Beginning(StatisticCommon& type)
{
    range = type.attackRange + type.size;
    AttackEffectSetNull();
    statistic = &type;
}

void Attack::NewTarget(engine::GameObject& object)
{
    Data* other = object.GetComponent<Data>();
    if (!other || !other->contender || !data || Info::SameTeam(*other, *data))
        return;
    enemy.emplace_back(other);
    if (!attack)
        AttackPreparing();
}

void Attack::RemoveTarget(engine::GameObject& object)
{
    const Data* other = object.GetComponent<Data>();
    const auto found = std::find(enemy.begin(), enemy.end(), other);
    if (other && found != enemy.end())
        enemy.erase(found);
}

void Attack::AttackPreparing()
{
    const std::uint32_t before = sequence;
    if (Data* found = AttackSearch()) {
        attack = true;
        target = found;
        ProcessStart();
        return;
    }
    // Ending a passive walk inside the search may already have started a fight.
    if (sequence != before)
        return;
    attack = false;
    target.Reset(); // a target left over from the fight that just ended would keep the unit busy
    // One poll at a time: every enemy entering a passive fighter's sensor comes here.
    if (!IsInvoking("AttackWatch"))
        Invoke("AttackWatch", watchTime);
}

void Attack::AttackWatch()
{
    if (!attack && !enemy.empty())
        AttackPreparing();
}

void Attack::TargetSet(Data& order)
{
    targetChoosen = true;
    if (attack) {
        target.Reset();
        StopAllRoutines();
        if (movement)
            movement->AnimationOverWrite(attackClip);
    }
    // An order to attack ends a plain move's passivity too: arriving passive would make the
    // unit look for enemies by the rule and forget the order.
    if (movement) {
        movement->objectFollow.Reset();
        movement->attackPriority = true;
    }
    if (target != &order) {
        attack = true;
        target = order;
        ProcessStart();
    }
    order.OrderNew();
}

void Attack::AttackStart(Data& order)
{
    attack = true;
    target = order;
    ProcessStart();
}

void Attack::AttackBreak(bool value)
{
    attack = value;
    target.Reset();
    StopAllRoutines();
}

float Attack::Damage()
{
    // Held here: an effect may end itself while it answers and would otherwise go mid-call.
    const std::shared_ptr<IAttackEffect> effect = attackEffect;
    const float extra = effect ? effect->AttackStart(*data, *target) : 0.0f;
    damage = (statistic->damage + data->upgrade->damage + extra + additionalDamage) * damageMultiplier;
    return damage;
}

void Attack::Upgrade(float value)
{
    additionalDamage = statistic->damage * value;
    data->additionalHealth = static_cast<int>(static_cast<float>(statistic->health) * value);
    data->HealthState(static_cast<float>(data->additionalHealth));
}

void Attack::AdditionalDamageEnable(float value)
{
    additionalDamage += value;
}

void Attack::AdditionalDamageDisable(float value)
{
    additionalDamage -= value;
}

void Attack::DamageChangeEnable(float value)
{
    damageMultiplier = Extends::ReturnEnable(damageMultiplier, value);
}

void Attack::DamageChangeDisable(float value)
{
    damageMultiplier = Extends::ReturnDisable(damageMultiplier, value);
}

void Attack::SpeedChangeEnable(float value)
{
    speedMultiplier = Extends::ReturnEnable(speedMultiplier, value);
    AttackClipSpeed();
}

void Attack::SpeedChangeDisable(float value)
{
    speedMultiplier = Extends::ReturnDisable(speedMultiplier, value);
    AttackClipSpeed();
}

void Attack::AttackClipSpeed()
{
    if (movement)
        movement->AnimationAttackSpeed();
}

void Attack::AttackEffectSet(std::shared_ptr<IAttackEffect> effect)
{
    attackEffect = std::move(effect);
}

void Attack::AttackEffectSet(std::shared_ptr<IAttackEffect> effect, float duration)
{
    AttackEffectSet(std::move(effect));
    Invoke("AttackEffectSetNull", duration);
}

void Attack::AttackEffectSetNull()
{
    attackEffect = Info::attackEffectNull;
}

Data* Attack::AttackSearch()
{
    if (enemy.empty() || (movement && !movement->attackPriority)) {
        AttackEnd();
        return nullptr;
    }
    const Vector3 position = gameObject().position();
    Data* inReach = nullptr;
    float inReachGap = 0.0f;
    Data* outOfReach = nullptr;
    float outOfReachGap = outOfReachStart;
    for (std::size_t i = enemy.size(); i-- > 0;) {
        if (!Exists(enemy[i])) {
            enemy.erase(enemy.begin() + static_cast<std::ptrdiff_t>(i));
            if (enemy.empty()) {
                AttackEnd();
                return nullptr;
            }
            continue;
        }
        Data& each = *enemy[i];
        if (each.immortality)
            continue;
        const float gap = glm::distance(position, each.Position()) - range - each.statistic->size;
        if (gap > 0.0f) {
            if (!inReach && gap < outOfReachGap) {
                outOfReach = &each;
                outOfReachGap = gap;
            }
            continue;
        }
        // Able to deal damage wins; among equals the smaller gap, ties to the earlier entry.
        const bool replaces = !inReach || (each.statistic->priority && !inReach->statistic->priority) ||
                              (each.statistic->priority == inReach->statistic->priority && gap <= inReachGap);
        if (replaces) {
            inReach = &each;
            inReachGap = gap;
        }
    }
    return inReach ? inReach : outOfReach;
}

bool Attack::AttackPossibility()
{
    const Data* before = target.Get();
    target = AttackSearch();
    return target.Get() != before;
}

bool Attack::IsTargetMissing()
{
    if (Exists(target) && !target->immortality)
        return false;
    AttackContinue();
    return true;
}

void Attack::AttackAction()
{
    if (statistic->missile)
        MissileCreate();
    else {
        Sounds::At(Sounds::hit, target->Position());
        target->Health(data.Get(), -Damage(), statistic->damageMagic);
    }
    StartRoutine("AttackWaitBreak", AttackWaitBreak(this, statistic->attackBreak));
}

// The template's own position is an offset: y the launch height, x to the right, z forward.
void Attack::MissileCreate()
{
    const engine::GameObject& missile = *statistic->missile;
    const engine::GameObject& self = gameObject();
    const Vector3 offset = missile.localPosition;
    const Vector3 launch = self.position() + Vector3(0.0f, offset.y, 0.0f) + offset.x * self.right() + offset.z * self.forward();
    const MissileInfo info(*this); // the damage is fixed here, at launch
    CallBeginning(engine::GameObject::Instantiate(missile, launch, missile.localRotation), info);
}

// An ordered target that is (or became) immortal is dropped like a dead one: keeping the order
// would restart the fight on it at once, and again, without end. The fighter then chooses by
// the rule, which skips the immortal, and polls while nothing else is near.
void Attack::AttackContinue()
{
    if (targetChoosen && Exists(target) && !target->immortality) {
        attack = true;
        ProcessStart();
        return;
    }
    targetChoosen = false;
    AttackPreparing();
}

void Attack::AttackEnd()
{
    if (!attack)
        return;
    attack = false;
    target.Reset();
    if (movement)
        movement->MovementEnd();
}

// Every caller starts the approach as its last act, so stopping the running routines (the
// caller's own among them) leaves one fight sequence per fighter.
void Attack::ProcessStart()
{
    ++sequence;
    StopAllRoutines();
    StartRoutine("AttackProcess", AttackProcess(this));
}

void Attack::Approach()
{
    const PathEnemy approached = EnemyOf(*target);
    if (PathSearchCounter::PathFind(*Info::grid, gameObject().position(), target->Position(), approached))
        movement->MovementStart(Info::grid->path, true, nullptr, true);
}

void Attack::FaceTarget()
{
    engine::GameObject& self = gameObject();
    const Vector3 at = target->Position();
    self.LookAt(Vector3(at.x, self.position().y, at.z));
}

bool Attack::IsTargetInReach() const
{
    return target && glm::distance(gameObject().position(), target->Position()) <= range + target->statistic->size;
}

// Ending a walk or choosing again may start a new sequence from inside this one; the routine
// then leaves the fight to it.
engine::Routine Attack::AttackProcess(Attack* self)
{
    const std::uint32_t own = self->sequence;
    const float reach = self->range + (self->target ? self->target->statistic->size : 0.0f);
    while (self->sequence == own && !self->IsTargetMissing()) {
        if (!self->movement) {
            self->StartRoutine("AttackWait", AttackWait(self, self->statistic->attackTime));
            co_return;
        }
        if (glm::distance(self->gameObject().position(), self->target->Position()) <= reach) {
            if (self->movement->move)
                self->movement->MovementEnd();
            if (self->sequence != own || !self->target)
                co_return;
            self->FaceTarget();
            self->movement->AnimationPlay(attackClip);
            self->StartRoutine("AttackWait", AttackWait(self, self->statistic->attackTime));
            co_return;
        }
        if (!self->targetChoosen && self->enemy.size() > 1 && self->AttackPossibility())
            continue;
        self->Approach();
        co_await engine::WaitSeconds{rePlanTime};
    }
}

engine::Routine Attack::AttackWait(Attack* self, float time)
{
    float clock = 0.0f;
    while (clock < time) {
        co_await engine::EndOfFrame{};
        if (self->IsTargetMissing())
            co_return;
        clock += self->speedMultiplier * engine::Time::deltaTime();
    }
    self->AttackAction();
}

engine::Routine Attack::AttackWaitBreak(Attack* self, float time)
{
    co_await engine::WaitSeconds{time / self->speedMultiplier};
    // Only the attack clip is waited for: a looping clip (standing, walking) never ends.
    if (self->movement)
        co_await engine::WaitWhile([self] {
            const engine::Animation* animation = self->movement ? self->movement->animation.Get() : nullptr;
            return animation && animation->IsPlaying(attackClip);
        });
    self->AttackContinue();
}
