/*
 * Runs a spell zone that acts on enemies while they stand inside its trigger. Entering starts the
 * spell's effect on an entity and lists it in `target`, and leaving ends the effect and delists
 * it. With a positive `updateTime` a routine also repeats the spell's action on the listed
 * entities, either freely or as a channel that locks the caster. However the zone ends, the
 * entities still listed have their effect ended.
 */
#include "magic/Barrier.h"

#include "core/Data.h"
#include "engine/GameObject.h"
#include "magic/SpellAction.h"
#include "units/Attack.h"
#include "units/Movement.h"

#include <algorithm>

void Barrier::Describe(engine::ClassBuilder<Barrier>& c)
{
    c.Name("Barrier").Field("locking", &Barrier::locking).Field("updateTime", &Barrier::updateTime).Field("setParent", &Barrier::setParent);
    DescribeSpellParticle(c);
}

void Barrier::Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration)
{
    SpellParticle::Beginning(std::move(spellInfo), std::move(action), duration);
    if (setParent && info->data)
        gameObject().SetParent(&info->data->gameObject(), true);
    // Without a positive interval there are no repeated actions, and `locking` has no effect;
    // entering and leaving still work.
    if (updateTime <= 0.0f)
        return;
    if (!locking) {
        StartRoutine("UpdateEffect", UpdateEffect(this));
        return;
    }
    CancelInvoke("Destruction"); // the channel ends the zone itself
    StartRoutine("UpdateEffectLock", UpdateEffectLock(this, duration));
}

void Barrier::Destruction()
{
    SpellParticle::Destruction();
    EffectEnd();
}

void Barrier::OnDestroy() { EffectEnd(); }

void Barrier::OnTriggerEnter(engine::Collider& other)
{
    Data* entity = EntityOf(other);
    if (entity && IsEnemy(*entity))
        EffectAdd(*entity);
}

void Barrier::OnTriggerExit(engine::Collider& other)
{
    Data* entity = EntityOf(other);
    // Only listed entities are released, so an end action always follows a start.
    if (entity && std::find(target.begin(), target.end(), entity) != target.end())
        EffectRemove(*entity);
}

void Barrier::EffectAdd(Data& data)
{
    spell->ActionStart(data, *info);
    target.emplace_back(data);
}

void Barrier::EffectRemove(Data& data)
{
    EffectDisable(data);
    const auto found = std::find(target.begin(), target.end(), &data);
    if (found != target.end())
        target.erase(found);
}

void Barrier::EffectDisable(Data& data) { spell->ActionEnd(data, *info); }

// Entities whose objects were removed inside the zone never left it: they are dropped here.
void Barrier::EffectAction()
{
    std::erase_if(target, [](const engine::Ref<Data>& entity) { return !entity; });
    // Indexing with the size read again each pass stays valid if an action changes `target`, which
    // could invalidate iterators.
    for (std::size_t i = 0; i < target.size(); ++i)
        if (Data* entity = target[i].Get())
            spell->Action(*entity, *info);
}

void Barrier::EffectEnd()
{
    for (const engine::Ref<Data>& entity : target)
        if (entity)
            EffectDisable(*entity);
    // Clearing makes a second call harmless, since both Destruction and OnDestroy come here.
    target.clear();
}

engine::Routine Barrier::UpdateEffect(Barrier* self)
{
    while (true) {
        co_await engine::WaitSeconds{self->updateTime};
        self->EffectAction();
    }
}

// The lock's number is the one the owner's cast gives it right after; any later order
// raises it again and ends the channel without releasing the owner.
engine::Routine Barrier::UpdateEffectLock(Barrier* self, float duration)
{
    const engine::Ref<Data> owner = self->info->data;
    const std::uint32_t channel = owner->Lock();
    if (owner->movement)
        owner->movement->AnimationOverWrite("spell");
    // The wait precedes each action: duration 2.5 with interval 1 acts at 1, 2 and 3 seconds, then
    // remaining is -0.5 and the owner is unlocked.
    for (float remaining = duration;; remaining -= self->updateTime) {
        if (remaining <= 0.0f) {
            owner->Unlock();
            self->Destruction();
            co_return;
        }
        co_await engine::WaitSeconds{self->updateTime};
        // The owner may have died during the wait, so existence is tested before its `orderId` is
        // read.
        if (!Attack::Exists(owner) || owner->orderId != channel) {
            self->Destruction();
            co_return;
        }
        self->EffectAction();
    }
}
