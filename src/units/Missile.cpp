/*
 * Moves its object toward the target's collider until it comes within hitDistance, then deals the
 * stored damage. Beginning must run first, as it fills the record that FixedUpdate and the Turning
 * routine read through AimingPoint; both exits of the flight go through End.
 */
#include "units/Missile.h"

#include "core/Data.h"
#include "core/Extends.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "units/Attack.h"
#include "core/Sounds.h"


void Missile::Describe(engine::ClassBuilder<Missile>& c)
{
    c.Name("Missile")
        .Field("positionY", &Missile::positionY)
        .Field("rotation", &Missile::rotation)
        .Field("speed", &Missile::speed)
        .Field("particle", &Missile::particle)
        .Operation("Beginning", &Missile::Beginning);
}

void Missile::Beginning(MissileInfo info)
{
    y = Extends::ToInt(positionY);
    missileInfo = std::move(info);
    Sounds::At(Sounds::missileLaunch, gameObject().position());
    if (rotation)
        StartRoutine("Turning", Turning(this));
}

Vector3 Missile::AimingPoint() const
{
    Vector3 point = missileInfo.collider->Bounds().center;
    // A centre at height 1.5 stays at 1.5 with y = 1 and drops to 0 with y = 0.
    point.y *= static_cast<float>(y);
    return point;
}

void Missile::FixedUpdate()
{
    // Tested on every step, before the collider is used, because the target can disappear during
    // the flight.
    if (!Attack::Exists(missileInfo.target) || !missileInfo.collider) {
        End();
        return;
    }
    const Vector3 aim = AimingPoint();
    engine::GameObject& self = gameObject();
    self.SetPosition(Extends::MoveTowards(self.position(), aim, speed));
    // hitDistance is far below the default speed of 0.1, so the hit relies on MoveTowards stopping
    // at the aim.
    if (glm::distance(self.position(), aim) >= hitDistance)
        return;
    Sounds::At(Sounds::missileLand, aim);
    missileInfo.target->Health(missileInfo.data.Get(), -missileInfo.damage, missileInfo.damageMagic);
    End();
}

// The flying stops at once (the object itself goes at the end of the frame, and physics steps
// of the same frame come first); a trail fades out before its object goes.
void Missile::End()
{
    enabled = false;
    if (!particle) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    particle->Stop();
    engine::GameObject::Destroy(gameObject(), trailFade);
    // Only this component goes now; the object stays for trailFade seconds to carry the trail.
    engine::GameObject::Destroy(*this);
}

engine::Routine Missile::Turning(Missile* self)
{
    while (true) {
        co_await engine::EndOfFrame{};
        // Checked after the wait, since the collider may have gone in the meantime.
        if (!self->missileInfo.collider)
            co_return;
        self->gameObject().LookAt(self->AimingPoint());
    }
}
