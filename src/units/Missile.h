#pragma once

#include "engine/ClassBuilder.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vectors.h"
#include "units/MissileInfo.h"

namespace engine { class ParticleSystem; }

// A homing missile: flies straight at its target a fixed distance per physics step and hits
// it alone; it vanishes without damage when the target is gone.
class Missile : public engine::Component
{
public:
    static void Describe(engine::ClassBuilder<Missile>& c);

    static constexpr float hitDistance = 0.01f;
    static constexpr float trailFade = 2.0f; // seconds a trail lingers after the end

    bool positionY = true; // aim at the height of the target's centre; false: at its ground point
    bool rotation = false; // keep turned toward the aiming point
    float speed = 0.1f;    // per physics step
    engine::Ref<engine::ParticleSystem> particle; // trail, or none
    MissileInfo missileInfo;
    int y = 1; // 1 or 0, from positionY at launch

    void Beginning(MissileInfo info);
    void FixedUpdate() override;
    Vector3 AimingPoint() const;

private:
    void End();
    static engine::Routine Turning(Missile* self);
};
