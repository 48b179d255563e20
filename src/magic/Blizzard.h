#pragma once

#include "core/ISpellEffect.h"
#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"

#include <cstdint>

namespace engine { class Animation; }

// A storm that strikes the enemy units around a point several times while its caster holds
// still and channels it. Any new order to the caster, or its death, blows it away.
class Blizzard : public engine::Component, public ISpellEffect
{
public:
    static void Describe(engine::ClassBuilder<Blizzard>& c);

    int amount = 3;         // strikes
    float range = 3.0f;     // radius of each strike
    float time = 1.0f;      // seconds before each strike
    engine::Ref<Data> source; // the caster
    engine::Ref<engine::Animation> animation; // the storm's own clips
    std::uint32_t orderId = 0; // the caster's order number while it channels
    Vector3 position{0.0f};    // centre of the strikes

    void SpellBeginning(CapabilityTarget& target, Data& caster, float damage) override;
    void Update() override;
    void End();

private:
    bool CasterHolds() const; // the caster is alive and still on this channel
    void Strike(float damage);
    bool AnimationPlaying() const;
    static engine::Routine Action(Blizzard* self, float damage);
};
