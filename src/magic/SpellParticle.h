#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "magic/SpellInfo.h"

#include <memory>
#include <optional>

namespace engine { class Collider; }
class Data;
class SpellAction;

// A spell object that touches entities through its trigger volume and hands what happens to
// them to its spell action: the base of projectiles and zones.
class SpellParticle : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<SpellParticle>& c)
    {
        c.Name("SpellParticle");
        DescribeSpellParticle(c);
    }

    static constexpr float fadeTime = 2.0f; // seconds the particles linger after the end

    std::optional<SpellInfo> info;      // owner, owner's side and strength; set by Beginning
    std::shared_ptr<SpellAction> spell; // what a touched entity undergoes
    engine::Ref<engine::ParticleSystem> particle; // the object's particles, or none

    // Ends itself after `duration` seconds.
    virtual void Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration);
    // Stops reacting at once, lets the particles fade and removes the object.
    virtual void Destruction();

protected:
    template <class T>
    static void DescribeSpellParticle(engine::ClassBuilder<T>& c)
    {
        c.template Field<engine::Ref<engine::ParticleSystem>>("particle", &T::particle).Operation("Destruction", &T::Destruction);
    }

    static Data* EntityOf(const engine::Collider& other); // null for a body of no entity
    bool IsEnemy(const Data& entity) const;              // not on the owner's team
};
