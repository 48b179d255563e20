#pragma once

#include "magic/SpellParticle.h"

// A projectile: flies straight ahead a fixed distance per physics step. A piercing one acts
// on everyone in its path, friends included; a stopping one passes friends and ends at the
// first enemy. With `explosion` its end sets off its first child, a short-lived zone.
class Fireball : public SpellParticle
{
public:
    static void Describe(engine::ClassBuilder<Fireball>& c);

    static constexpr float explosionTime = 0.1f; // seconds the explosion zone lasts

    float speed = 0.2f;     // per physics step
    bool destroy = false;   // stops at the first enemy
    bool explosion = false; // set by the cast

    void Beginning(SpellInfo spellInfo, std::shared_ptr<SpellAction> action, float duration) override;
    void Destruction() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Explosion(Data& data);

private:
    void ExplosionStart();
};
