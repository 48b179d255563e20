#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "magic/SpellParticle.h"

#include <vector>

// A zone: enemies inside it undergo its spell action when they enter, at each tick and when
// they leave or the zone ends. A channelled zone holds its owner in place and lasts only
// while the owner keeps channelling.
class Barrier : public SpellParticle
{
public:
    static void Describe(engine::ClassBuilder<Barrier>& c);

    std::vector<engine::Ref<Data>> target; // entities affected now
    bool locking = false;   // channelled by its owner
    float updateTime = 0.0f; // seconds between ticks; 0 or less: no ticks
    bool setParent = false; // moves with its owner

    void Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration) override;
    void Destruction() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A zone carried by its owner goes with the owner's object, without Destruction.
    void OnDestroy() override;

    void EffectAdd(Data& data);
    void EffectRemove(Data& data);
    void EffectDisable(Data& data);

private:
    void EffectAction(); // one tick on every entity inside
    void EffectEnd();    // undoes the action on every entity inside that is still there
    static engine::Routine UpdateEffect(Barrier* self);
    static engine::Routine UpdateEffectLock(Barrier* self, float duration);
};
